#pragma once
// The vibrator of every platform but Android: the device's haptics that the runner installed (the
// gamepad's rumble on the desktop, the phone's vibrator in a browser), with the phone's length and strength.

#include "services/IVibrator.h"

class HapticsVibrator final : public IVibrator {
public:
    // Impact kinds vibrate the device (amplitude 255 is full strength); others do nothing.
    void Vibrate(UIFeedbackType type) override;
};
