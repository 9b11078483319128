#pragma once
// FocusRing: the frame drawn around the button that has the keyboard or gamepad focus. Its entity is an
// interface element whose parent has a rect transform (the canvas); its children are the frame's visuals,
// shown only while a focus is shown. Put it last under its canvas so that it is drawn over what it rings.

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace ef {

class FocusRing : public ComponentOf<FocusRing> {
public:
    static void describe(TypeBuilder<FocusRing>& type);

    float padding = 12.0f;  // canvas units between the button's edge and the ring's

    // Rings the screen rectangle `pixels` (origin bottom-left), or hides the ring (FocusNavigator calls it).
    void show(const Rect& pixels);
    void hide();
    bool isShown() const { return shown_; }

    void onEnable() override;
    void onDisable() override;

private:
    void setVisualsActive(bool active);

    bool shown_ = false;
};

}  // namespace ef
