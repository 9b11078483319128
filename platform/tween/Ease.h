#pragma once
// Easing curves: how a tween's progress (0..1 of its duration) maps to the share of the way from its start
// value to its end value.

#include <optional>
#include <string_view>

namespace ef {

enum class Ease {
    Linear,     // constant speed
    InQuad,     // starts at rest and speeds up: t²
    OutQuad,    // starts fast and slows to rest: 1 − (1 − t)²
    InOutQuad,  // speeds up over the first half, slows down over the second
};

// The easing of a tween that was given none. Linear, so that a tween started without a curve moves at
// constant speed and its value at any moment is a plain proportion of the elapsed time.
inline constexpr Ease kDefaultEase = Ease::Linear;

// Eased share of the way for progress t; t is clamped to 0..1, and 0 and 1 map exactly to 0 and 1.
float applyEase(Ease ease, float t);

// The ease's name as scene files write it ("Linear", "InQuad", "OutQuad", "InOutQuad").
std::string_view easeName(Ease ease);
// The ease of a name written by easeName; nothing for any other text.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace ef
