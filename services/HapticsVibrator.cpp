/*
 * Looks up the length and strength for a kind of feedback and hands them to the device, with
 * strength as a fraction: 160 becomes about 0.63.
 */
#include "services/HapticsVibrator.h"

#include "services/FeedbackVibration.h"

namespace {
constexpr float kFullAmplitude = 255.0f;  // the strongest amplitude of the table
}

void HapticsVibrator::Vibrate(UIFeedbackType type) {
    if (const auto vibration = vibrationFor(type)) {
        device_.vibrate(vibration->time, static_cast<float>(vibration->amplitude) / kFullAmplitude);
    }
}
