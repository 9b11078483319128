#include "platform/backends/web/BrowserVibration.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>

namespace {

// Hands the pattern to navigator.vibrate where there is one. A page that the player has not yet touched
// may be refused vibration; the browser says so in its console, and the game goes on.
// clang-format off
EM_JS(void, vibrateWithPattern, (const int* times, int count), {
    if (typeof navigator == 'undefined' || typeof navigator.vibrate != 'function') return;
    navigator.vibrate(Array.from(HEAP32.subarray(times >> 2, (times >> 2) + count)));
});
// clang-format on

}  // namespace

namespace ef {

std::vector<int> vibrationPattern(std::int32_t milliseconds, float strength) {
    if (milliseconds <= 0 || !(strength > 0.0f)) return {};
    const float clamped = std::min(strength, 1.0f);
    const int on = std::clamp(static_cast<int>(std::lround(clamped * BrowserVibration::kPulsePeriod)), 1,
                              BrowserVibration::kPulsePeriod);
    if (on == BrowserVibration::kPulsePeriod || milliseconds <= on) return {static_cast<int>(milliseconds)};
    const int off = BrowserVibration::kPulsePeriod - on;
    std::vector<int> pattern;
    for (int at = 0; at + on <= milliseconds; at += BrowserVibration::kPulsePeriod) {
        if (!pattern.empty()) pattern.push_back(off);
        pattern.push_back(on);
    }
    return pattern;
}

void BrowserVibration::vibrate(std::int32_t milliseconds, float strength) {
    const std::vector<int> pattern = vibrationPattern(milliseconds, strength);
    if (!pattern.empty()) vibrateWithPattern(pattern.data(), static_cast<int>(pattern.size()));
}

}  // namespace ef
