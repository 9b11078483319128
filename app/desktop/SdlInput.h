#pragma once
// Turns SDL's events into the input state the world reads and into application events. Mouse and touch
// drive the pointer (pixels of the drawable surface, origin at the bottom left); WASD, the arrow keys and
// a gamepad's left stick drive the move axes; space and the gamepad's A button hold "strike". Gamepads
// are opened when plugged in and closed when pulled out.

#include <cstdint>
#include <map>
#include <optional>

#include "app/AppEvent.h"
#include "app/RunOptions.h"
#include "platform/core/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace edgefall {

// The application event an SDL event stands for, if any.
std::optional<AppEvent> appEventOf(const SDL_Event& event);

// What an event asks of the runner itself rather than of the game.
enum class RunnerCommand { None, ToggleFullscreen };

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Takes in one event. `windowSize` is in window coordinates, `drawable` in pixels.
    RunnerCommand handle(const SDL_Event& event, WindowSize windowSize, WindowSize drawable);
    // The state the next frame should see.
    ef::InputState state(WindowSize drawable) const;
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }

private:
    ef::Vec2 keyboardAxes() const;
    ef::Vec2 gamepadAxes() const;

    ef::Vec2 pointer_{0.0f};
    bool mouseHeld_ = false;
    std::optional<std::int64_t> primaryFinger_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;  // keys held
    bool strikeKey_ = false;
    std::map<std::int32_t, _SDL_GameController*> gamepads_;  // by joystick instance id
};

}  // namespace edgefall
