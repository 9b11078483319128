#pragma once
// Input as the game reads it in a frame: the primary pointer, the screen size, the movement axes from the
// keyboard or a gamepad, and named buttons. The runner (or a test) writes the next state; the input slot
// at the start of each frame latches it and derives presses and releases.

#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace ef {

struct InputState {
    Vec2 pointerPosition{0.0f};  // pixels, origin at the bottom left
    bool pointerHeld = false;    // primary button or first touch
    Vec2 screenSize{540.0f, 960.0f};
    Vec2 moveAxes{0.0f};  // keyboard or gamepad stick, each in -1..1 (x right, y forward)
    std::unordered_map<std::string, bool> buttons;  // "strike", "fullscreen", ...
};

class Input {
public:
    // What the next frame will see.
    InputState& next() { return next_; }
    const InputState& current() const { return current_; }

    Vec2 pointerPosition() const { return current_.pointerPosition; }
    bool pointerHeld() const { return current_.pointerHeld; }
    bool pointerPressedThisFrame() const { return current_.pointerHeld && !previous_.pointerHeld; }
    bool pointerReleasedThisFrame() const { return !current_.pointerHeld && previous_.pointerHeld; }
    Vec2 screenSize() const { return current_.screenSize; }
    Vec2 moveAxes() const { return current_.moveAxes; }
    bool buttonHeld(const std::string& name) const;
    bool buttonPressedThisFrame(const std::string& name) const;

    // Called by the world at the start of a frame.
    void latch();

private:
    static bool held(const InputState& state, const std::string& name);

    InputState next_;
    InputState current_;
    InputState previous_;
};

}  // namespace ef
