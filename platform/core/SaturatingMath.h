#pragma once
// Whole-number arithmetic held to the 32-bit range of the game's ints. Saved progress can hold values
// near the limits (a tampered or very long-lived store): a sum past them stays at the limit instead of
// wrapping into a negative total (which signed ints may not do at all).

#include <cstdint>
#include <limits>

namespace ef {

// `value` held to the int range.
constexpr int saturated(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// a + b, held to the int range.
constexpr int saturatingAdd(int a, std::int64_t b) {
    return saturated(static_cast<std::int64_t>(a) + b);
}

}  // namespace ef
