/*
 * Button and safe-area queries read latched snapshots, not the pending next_, so input written
 * there shows only after latch().
 */
#include "platform/core/Input.h"

namespace ef {

namespace {

float positive(float value) {
    return value > 0.0f ? value : 0.0f;  // NaN too
}

}  // namespace

ScreenInsets Input::safeArea() const {
    const Vec2 screen = current_.screenSize;
    const ScreenInsets& given = current_.safeArea;
    ScreenInsets used{positive(given.left), positive(given.top), positive(given.right),
                      positive(given.bottom)};
    // Opposite insets that leave under one unit are dropped together: on a width of 100, 60 and 50
    // leave -10, so both become 0.
    if (screen.x - used.left - used.right < 1.0f) used.left = used.right = 0.0f;
    if (screen.y - used.top - used.bottom < 1.0f) used.top = used.bottom = 0.0f;
    return used;
}

bool Input::held(const InputState& state, const std::string& name) {
    const auto it = state.buttons.find(name);
    return it != state.buttons.end() && it->second;
}

bool Input::buttonHeld(const std::string& name) const {
    return held(current_, name);
}

bool Input::buttonPressedThisFrame(const std::string& name) const {
    // A name in tapped counts even when neither snapshot holds the button.
    return (held(current_, name) && !held(previous_, name)) || current_.tapped.contains(name);
}

void Input::latch() {
    // Must precede the next copy: otherwise both snapshots would match and no change from up to
    // held would show.
    previous_ = current_;
    current_ = next_;
    // Edges belong to the frame that latched them; levels stay until changed.
    next_.pointerWentDown = false;
    next_.pointerWentUp = false;
    next_.tapped.clear();
}

}  // namespace ef
