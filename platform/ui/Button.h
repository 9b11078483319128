#pragma once
// Button: calls its bindings when pressed, if it is interactable. The pointer presses it by going down and
// coming up again over it (UiInput); press() does the same directly. A press pops the button (its scale
// swells to kPopScale and settles back over kPopSeconds); a button that is not interactable neither pops
// nor calls, and is drawn greyed: its images and labels at kDisabledSaturation and kDisabledAlpha. A press
// also raises its sound cue (pressCue).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/OperationBinding.h"

namespace ef {

class Button : public ComponentOf<Button> {
public:
    static constexpr float kPopScale = 1.08f;           // peak scale of a press
    static constexpr float kPopSeconds = 0.15f;         // swell and settle
    static constexpr float kDisabledSaturation = 0.4f;  // share of the colour's saturation kept
    static constexpr float kDisabledAlpha = 0.55f;      // share of its opacity kept

    static void describe(TypeBuilder<Button>& type);

    bool interactable = true;
    std::vector<OperationBinding> onPress;  // called in order on each press
    std::string pressCue = "button";        // the audio cue of a press; empty for none

    // Calls the bindings; does nothing (false) when not interactable, disabled or inactive.
    bool press();

    void onEnable() override;

private:
    void pop();

    TweenHandle pop_;
    Vec3 restScale_{1.0f};  // the scale a pop settles back to
};

// A colour as a disabled button shows it: saturation and alpha cut to the shares above.
Vec4 disabledColour(Vec4 colour);
// Whether an element is drawn greyed: the nearest button on it or above it is not interactable.
bool drawnDisabled(const Entity& element);

}  // namespace ef
