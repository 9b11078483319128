/*
 * The vibrator pointer is itself the on/off state: switching on fills it, switching off empties
 * it, and Vibrate does nothing while it is empty.
 */
#include "services/HapticFeedback.h"

#if defined(__ANDROID__)
#include "services/IAndroidVibrator.h"
#else
#include "services/HapticsVibrator.h"
#endif

void HapticFeedback::SetVibrationOn(bool on) {
    if (on) {
        Generate();
    } else {
        vibrator.reset();
    }
}

void HapticFeedback::Generate() {
    // Switching on again keeps the vibrator already in use.
    if (vibrator) return;
#if defined(__ANDROID__)
    vibrator = std::make_unique<IAndroidVibrator>();
#else
    vibrator = std::make_unique<HapticsVibrator>(world().module<ef::HapticsDevice>());
#endif
}

void HapticFeedback::Vibrate(UIFeedbackType type) {
    if (vibrator) vibrator->Vibrate(type);
}
