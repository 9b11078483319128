#pragma once
// Haptic feedback for the whole process: off until switched on, then one vibrator shared by all scenes.

#include <memory>

#include "services/IVibrator.h"
#include "services/UIFeedbackType.h"

class HapticFeedback {
public:
    // The vibrator in use; null means feedback is off.
    static std::unique_ptr<IVibrator> vibrator;

    // true: Generate(); false: feedback off.
    static void SetVibrationOn(bool on);
    // Creates this platform's vibrator (the phone's on Android, the gamepad's elsewhere) unless one exists.
    static void Generate();
    // Passes `type` to the vibrator; nothing while feedback is off.
    static void Vibrate(UIFeedbackType type);

    // Feedback off again, as at process start (tests only).
    static void ResetForTests() { vibrator.reset(); }
};
