/*
 * Turns a feedback kind into a gamepad rumble, using the vibration table shared with the phone.
 */
#include "services/DesktopVibrator.h"

#include "platform/sdk/GamepadRumble.h"
#include "services/FeedbackVibration.h"

namespace {
constexpr float kFullAmplitude = 255.0f;  // the strongest amplitude of the table
}

void DesktopVibrator::Vibrate(UIFeedbackType type) {
    if (const auto vibration = vibrationFor(type)) {
        // Scales the amplitude to a share of full strength: a light impact's 160 becomes about
        // 0.63 for 30 ms.
        ef::GamepadRumble::current().rumble(vibration->time,
                                            static_cast<float>(vibration->amplitude) / kFullAmplitude);
    }
}
