#include "platform/core/Input.h"

namespace ef {

bool Input::held(const InputState& state, const std::string& name) {
    const auto it = state.buttons.find(name);
    return it != state.buttons.end() && it->second;
}

bool Input::buttonHeld(const std::string& name) const {
    return held(current_, name);
}

bool Input::buttonPressedThisFrame(const std::string& name) const {
    return (held(current_, name) && !held(previous_, name)) || current_.tapped.contains(name);
}

void Input::latch() {
    previous_ = current_;
    current_ = next_;
    // Edges belong to the frame that latched them; levels stay until changed.
    next_.pointerWentDown = false;
    next_.pointerWentUp = false;
    next_.tapped.clear();
}

}  // namespace ef
