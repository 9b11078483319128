#pragma once
// The phone's vibrator as the game's haptics in a browser, through the Vibration API
// (navigator.vibrate). The API has no strength, only on and off times, so a weaker vibration is a pattern
// of short pulses over the same length: the motor, too slow to follow each one, runs at a fraction of its
// speed. Where the browser has no vibration (a desktop's, iOS's Safari, node) nothing happens.

#include <cstdint>
#include <vector>

#include "platform/sdk/Haptics.h"

namespace ef {

// On and off times (milliseconds, starting with on) that vibrate for about `milliseconds` at `strength`
// (0..1): one pulse at full strength, pulses of kPulsePeriod with `strength` of each on below it; empty for
// no vibration.
std::vector<int> vibrationPattern(std::int32_t milliseconds, float strength);

class BrowserVibration final : public Haptics {
public:
    // Length of one on-and-off pulse of a weaker vibration, milliseconds.
    static constexpr int kPulsePeriod = 10;

    void vibrate(std::int32_t milliseconds, float strength) override;
};

}  // namespace ef
