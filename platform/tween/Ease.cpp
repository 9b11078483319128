/*
 * Turns progress into an eased share with plain polynomials, and converts curves to and from their
 * names through one table. A new curve needs a case in applyEase and an entry in kNames, whose
 * size is fixed.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ef {

namespace {

constexpr std::array<std::pair<Ease, std::string_view>, 4> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
}};

}  // namespace

float applyEase(Ease ease, float t) {
    // Written so that NaN falls to 0 rather than propagating into a transform.
    t = t >= 1.0f ? 1.0f : (t > 0.0f ? t : 0.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            // The same curve as 1 − (1 − t)²: t = 0.5 gives 0.75.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5 when t is 0.5; t = 0.25 gives 0.125 and t = 0.75 gives
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

std::string_view easeName(Ease ease) {
    for (const auto& [value, name] : kNames) {
        if (value == ease) return name;
    }
    return "Linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
    const auto* it =
        std::find_if(kNames.begin(), kNames.end(), [&](const auto& entry) { return entry.second == name; });
    if (it == kNames.end()) return std::nullopt;
    return it->first;
}

}  // namespace ef
