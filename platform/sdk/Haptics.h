#pragma once
// The device's haptics, as the game's feedback vibrates it: on the desktop the gamepad's rumble, in a
// browser the phone's vibrator. The runner installs the platform's at start-up; until then (and in
// headless runs) a vibration does nothing. Main thread only.

#include <cstdint>

namespace ef {

class Haptics {
public:
    virtual ~Haptics() = default;

    // Vibrates for `milliseconds` at `strength` (0 = off .. 1 = full); nothing happens where the device
    // has nothing to vibrate (no gamepad connected, a browser without vibration).
    virtual void vibrate(std::int32_t milliseconds, float strength) = 0;

    // The haptics in use: the installed one, or one that does nothing.
    static Haptics& current();
    // Installs what current() returns (not owned; null restores the silent one).
    static void install(Haptics* haptics);
};

}  // namespace ef
