#pragma once
// The device's haptics, as the game's feedback vibrates it: on the desktop the gamepad's rumble, in a
// browser the phone's vibrator. A runner installs its platform's into the world's HapticsDevice. Main
// thread only.

#include <cstdint>

namespace ef {

class Haptics {
public:
    virtual ~Haptics() = default;

    // Vibrates for `milliseconds` at `strength` (0 = off .. 1 = full); nothing happens where the device
    // has nothing to vibrate (no gamepad connected, a browser without vibration).
    virtual void vibrate(std::int32_t milliseconds, float strength) = 0;
};

}  // namespace ef
