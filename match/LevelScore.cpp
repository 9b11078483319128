/*
 * Turns knock-out counts into a percentage and formats numbers for the result window.
 */
#include "match/LevelScore.h"

#include <cmath>
#include <cstdio>

float completionPercentage(int knockedOut, int spawned) {
    // Also keeps the division below from dividing by zero.
    if (spawned <= 0) return 100.0f;
    // 2 of 3 gives 200 / 3 = 66.
    const int wholePercent = (knockedOut * 100) / spawned;  // rounded down
    return static_cast<float>(wholePercent);
}

std::string formatWholeNumber(float value) {
    if (!std::isfinite(value)) return {};
    const double whole = std::round(static_cast<double>(value));  // halves away from zero
    if (whole == 0.0) return {};
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    return digits;
}
