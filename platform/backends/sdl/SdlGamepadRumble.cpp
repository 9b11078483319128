#include "platform/backends/sdl/SdlGamepadRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace ef {

namespace {

constexpr float kFullMotorSpeed = 65535.0f;  // SDL's motor speed range is 0..0xFFFF

}  // namespace

SdlGamepadRumble::SdlGamepadRumble() {
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_) log::warning(std::string("gamepad rumble unavailable: ") + SDL_GetError());
}

SdlGamepadRumble::~SdlGamepadRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlGamepadRumble::connectedController() {
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    SDL_GameControllerUpdate();  // picks up controllers plugged in since the last look
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
    return controller_;
}

void SdlGamepadRumble::vibrate(std::int32_t milliseconds, float strength) {
    if (!available_ || milliseconds <= 0) return;
    SDL_GameController* controller = connectedController();
    if (!controller) return;
    const auto speed = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * kFullMotorSpeed));
    // Both motors at the same speed; a controller without rumble refuses quietly.
    SDL_GameControllerRumble(controller, speed, speed, static_cast<Uint32>(milliseconds));
}

}  // namespace ef
