#pragma once
// Turns SDL's events into the input state the world reads and into application events. Mouse and touch
// drive the pointer (pixels of the drawable surface, origin at the bottom left); WASD, the arrow keys and
// a gamepad's left stick or D-pad drive the move axes; space and the gamepad's A button hold "strike".
// The interface's navigation buttons (platform/ui/NavigationInput.h): the arrow keys and the D-pad move
// the focus, Tab and Shift+Tab step through it, Enter and A press, Escape, Android's back key, Start and
// B go back. Presses and releases between two states are kept as the state's edges, so a quick click or
// tap is never lost. Gamepads are opened when plugged in and closed when pulled out.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/AppEvent.h"
#include "app/RunOptions.h"
#include "platform/core/Input.h"

union SDL_Event;
struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): SDL's own name for it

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
    // The state the next frame should see, with the edges since the last takeState.
    ef::InputState state(WindowSize drawable) const;
    // The state, after which its edges start afresh (the runner calls it once per frame it runs).
    ef::InputState takeState(WindowSize drawable);
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }

private:
    ef::Vec2 keyboardAxes() const;
    ef::Vec2 gamepadAxes() const;
    void pointerDown();
    void pointerUp();
    // A key or gamepad button standing for the input button `name` went down or up; `repeat` for the
    // key's auto-repeat, which steps the focus again but holds nothing new.
    void buttonEvent(const char* name, std::int64_t source, bool down, bool repeat = false);
    void keyEvent(std::int32_t key, std::uint16_t modifiers, bool down, bool repeat);
    void gamepadButtonEvent(std::int32_t pad, int button, bool down);

    ef::Vec2 pointer_{0.0f};
    bool mouseHeld_ = false;
    bool pointerWentDown_ = false, pointerWentUp_ = false;  // since the last takeState
    std::optional<std::int64_t> primaryFinger_;
    bool left_ = false, right_ = false, up_ = false, down_ = false;              // keys held
    bool padLeft_ = false, padRight_ = false, padUp_ = false, padDown_ = false;  // D-pad buttons held
    std::map<std::string, std::set<std::int64_t>>
        held_;                      // input buttons by name: the keys and pad buttons holding each
    std::set<std::string> tapped_;  // input buttons that went down since the last takeState
    std::map<std::int32_t, _SDL_GameController*> gamepads_;  // by joystick instance id
};

}  // namespace edgefall
