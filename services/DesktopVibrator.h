#pragma once
// The desktop's vibrator: rumbles the connected gamepad with the phone's length and strength.

#include "services/IVibrator.h"

class DesktopVibrator final : public IVibrator {
public:
    // Impact kinds rumble the gamepad (amplitude 255 is full strength); others do nothing.
    void Vibrate(UIFeedbackType type) override;
};
