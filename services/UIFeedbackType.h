#pragma once
// Kinds of haptic feedback that game events ask for.

#include <cstdint>

enum class UIFeedbackType : std::int32_t {
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};
