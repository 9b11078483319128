#pragma once
// Joystick: the on-screen floating stick. A press anywhere on its rectangle puts the stick's centre under
// the finger; dragging away deflects it. The axes run −1..1: the drag divided by the handle range, held to
// the unit circle, and 0 while the deflection is within the dead zone. While no pointer holds it, it reads
// the keyboard or gamepad axes of the world's input instead.
//
// A floating stick shows its visuals (the background and the handle's images) only while held: they
// appear under the press and fade out over fadeSeconds once it is let go. `size` scales the visuals and
// the handle range together (a player's setting).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/OperationBinding.h"

namespace ef {

class RectTransform;

class Joystick : public ComponentOf<Joystick> {
public:
    static void describe(TypeBuilder<Joystick>& type);

    float handleRange = 100.0f;  // drag for a full deflection, canvas units (pixels at scale 1)
    float deadZone = 0.1f;       // deflections no longer than this (0..1) read as 0
    bool readsMoveAxes = true;   // take the input's movement axes while no pointer holds the stick
    // A deflection whose vertical axis is exactly 0 reads this much forward instead (0: off), so that a
    // controller that ignores an exactly-zero vertical axis still answers a purely sideways push (the
    // keys, a D-pad). Small enough not to be seen: 0.001 is a thousandth of a full push.
    float minimumVertical = 0.0f;
    float size = 1.0f;          // scale of the drawn stick and of the handle range (1: as the scene has them)
    bool floating = false;      // visuals only while held
    float fadeSeconds = 0.25f;  // how long a floating stick's visuals take to fade once let go
    Ref<RectTransform> background;  // optional: moved under the press point while held
    Ref<RectTransform> handle;      // optional: child of background, moved with the deflection
    std::vector<OperationBinding> onPress;
    std::vector<OperationBinding> onRelease;

    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    // Both axes: the pointer's deflection while held, else the input's movement axes (when read).
    Vec2 axes() const;
    bool isHeld() const { return held_; }

    // ---- the pointer (UiInput calls these; tests may too), screen pixels ----
    // Starts a press at `screenPoint`; calls the press bindings. Ignored while held or not live.
    void pointerDown(Vec2 screenPoint);
    // The pointer moved while held.
    void pointerMove(Vec2 screenPoint);
    // Ends the press: the axes return to 0 and the release bindings are called.
    void pointerUp();

    // How visible the visuals are, 0..1 (1 for a stick that is not floating).
    float visibility() const { return floating ? visibility_ : 1.0f; }

    void onEnable() override;
    // A stick disabled while held is released (its release bindings run), so no press stays open; a
    // floating one hides its visuals at once.
    void onDisable() override;
    // Takes the visuals' sizes and opacities as the scene has them; a floating stick starts hidden.
    void onStart() override;
    // Fades a floating stick's visuals after a release.
    void onUpdate(float frameSeconds) override;

private:
    static Vec2 shape(Vec2 raw, float deadZone);
    Vec2 withMinimumVertical(Vec2 axes) const;
    float pixelsPerUnit() const;
    void placeVisuals(Vec2 screenPoint, bool atPress);
    void showVisuals(float visibility);

    bool held_ = false;
    Vec2 pressPoint_{0.0f};  // screen pixels
    Vec2 deflection_{0.0f};  // shaped axes from the pointer
    float visibility_ = 1.0f;
    bool measured_ = false;                         // the scene's sizes and opacities below have been taken
    Vec2 backgroundSize_{0.0f}, handleSize_{0.0f};  // canvas units
    float backgroundAlpha_ = 1.0f, handleAlpha_ = 1.0f;
};

}  // namespace ef
