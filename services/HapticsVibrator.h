#pragma once
// The vibrator of every platform but Android: the device's haptics that the runner installed (the
// gamepad's rumble on the desktop, the phone's vibrator in a browser), with the phone's length and strength.

#include "platform/sdk/HapticsDevice.h"
#include "services/IVibrator.h"

class HapticsVibrator final : public IVibrator {
public:
    // `device` is a module of the world whose HapticFeedback holds this vibrator; the world destroys the
    // game's modules before the engine's, so it outlives the vibrator.
    explicit HapticsVibrator(ef::HapticsDevice& device) : device_(device) {}

    // Impact kinds vibrate the device (amplitude 255 is full strength); others do nothing.
    void Vibrate(UIFeedbackType type) override;

private:
    ef::HapticsDevice& device_;
};
