#pragma once
// Rumble of the player's gamepad: the desktop's haptics. The runner installs a backend at start-up; until
// then (and in headless runs) a rumble does nothing. Main thread only.

#include <cstdint>

namespace ef {

class GamepadRumble {
public:
    virtual ~GamepadRumble() = default;

    // Rumbles the connected gamepad for `milliseconds` at `strength` (0 = off .. 1 = full); nothing
    // happens when no gamepad is connected.
    virtual void rumble(std::int32_t milliseconds, float strength) = 0;

    // The backend in use: the installed one, or one that does nothing.
    static GamepadRumble& current();
    // Installs the backend current() returns (not owned; null restores the silent one).
    static void install(GamepadRumble* rumble);
};

}  // namespace ef
