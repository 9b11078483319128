#pragma once
// Input as the game reads it in a frame: the primary pointer, the screen size, the movement axes from the
// keyboard or a gamepad, and named buttons. The runner (or a test) writes the next state; the input slot
// at the start of each frame latches it and derives presses and releases.
//
// A state holds levels (what is held as it is taken) and edges (what went down or up since the previous
// state was taken), so that a press and a release that both fall between two frames (a quick click, a
// tapped key) still reach the frame: it sees the press and the release together.

#include <set>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace ef {

// How far the screen's safe area lies in from each edge, pixels: what a notch, rounded corners or a
// system bar cover. The interface keeps its controls and text inside it (ef::SafeArea, ef::Canvas). The
// desktop has none; a browser passes CSS env(safe-area-inset-*) times the device pixel ratio, a phone its
// display cut-out.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

struct InputState {
    Vec2 pointerPosition{0.0f};    // pixels, origin at the bottom left
    bool pointerHeld = false;      // primary button or first touch
    bool pointerWentDown = false;  // the pointer went down at least once since the previous state
    bool pointerWentUp = false;    // the pointer came up at least once since the previous state
    Vec2 screenSize{540.0f, 960.0f};
    ScreenInsets safeArea;  // of that screen
    Vec2 moveAxes{0.0f};    // keyboard or gamepad stick, each in -1..1 (x right, y forward)
    std::unordered_map<std::string, bool> buttons;  // "strike", "fullscreen", ...
    std::set<std::string> tapped;  // buttons that went down since the previous state, held now or not
};

class Input {
public:
    // What the next frame will see. Its edges are cleared once a frame has latched them.
    InputState& next() { return next_; }
    const InputState& current() const { return current_; }

    Vec2 pointerPosition() const { return current_.pointerPosition; }
    bool pointerHeld() const { return current_.pointerHeld; }
    // The pointer went down this frame (it may also have come up again within it).
    bool pointerPressedThisFrame() const {
        return (current_.pointerHeld && !previous_.pointerHeld) || current_.pointerWentDown;
    }
    // The pointer came up this frame (it may also have gone down again within it).
    bool pointerReleasedThisFrame() const {
        return (!current_.pointerHeld && previous_.pointerHeld) || current_.pointerWentUp;
    }
    // Whether the pointer was held at the end of the previous frame.
    bool pointerHeldLastFrame() const { return previous_.pointerHeld; }
    Vec2 screenSize() const { return current_.screenSize; }
    // The screen's insets as the interface uses them: negative ones (or not numbers) count as 0, and a pair
    // that would leave less than a pixel between them (left and right, top and bottom) counts as none.
    ScreenInsets safeArea() const;
    Vec2 moveAxes() const { return current_.moveAxes; }
    bool buttonHeld(const std::string& name) const;
    // The button went down this frame, whether it is still held or was let go within the frame.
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
