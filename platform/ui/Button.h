#pragma once
// Button: calls its bindings when pressed, if it is interactable. The pointer presses it by going down and
// coming up again over it (UiInput); press() does the same directly. A press also raises its sound cue.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/OperationBinding.h"

namespace ef {

class Button : public ComponentOf<Button> {
public:
    static void describe(TypeBuilder<Button>& type);

    bool interactable = true;
    std::vector<OperationBinding> onPress;  // called in order on each press
    std::string pressCue = "button";        // the audio cue of a press; empty for none

    // Calls the bindings; does nothing (false) when not interactable, disabled or inactive.
    bool press();

    void onEnable() override;
};

}  // namespace ef
