#pragma once
// Gamepad rumble through SDL's game-controller API: rumbles the first connected controller, finding it
// again after hot-plugging. With no controller connected a rumble does nothing. The desktop runner
// creates one at start-up and installs it as the world's haptics (HapticsDevice::install).

#include "platform/sdk/Haptics.h"

// SDL's controller type, kept out of this header.
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for it

namespace ef {

class SdlGamepadRumble final : public Haptics {
public:
    // Starts SDL's game-controller subsystem (counted by SDL, so the runner may start it too).
    SdlGamepadRumble();
    ~SdlGamepadRumble() override;
    SdlGamepadRumble(const SdlGamepadRumble&) = delete;
    SdlGamepadRumble& operator=(const SdlGamepadRumble&) = delete;

    // Whether SDL's game-controller subsystem started; without it rumbles do nothing.
    bool isAvailable() const { return available_; }
    void vibrate(std::int32_t milliseconds, float strength) override;

private:
    _SDL_GameController* connectedController();

    bool available_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace ef
