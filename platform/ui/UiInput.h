#pragma once
// UiInput: the world's module that hands the primary pointer to the interface once per frame, right after
// input is latched (so what the pointer does in a frame is seen by that frame's physics steps).
//
// A press goes to the top-most element under the pointer that catches it (an image marked as a raycast
// target, a button or a joystick; later canvases by sort order and later entities in hierarchy order lie
// on top), and from there to the nearest button or joystick on that element or above it. A joystick keeps
// the pointer until it is released. A button is pressed when the pointer comes up over the button it went
// down on, also when both happen between two frames. Buttons and joysticks create this module when they
// are enabled.

#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"

namespace ef {

class Button;
class Entity;
class Joystick;

class UiInput : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Pointer;
    explicit UiInput(World& world) : Module(world) {}

    // The element that a press at `screenPoint` (pixels) reaches: the handling button or joystick's entity,
    // or null (nothing there, or only an element that catches the pointer without handling it).
    Entity* pick(Vec2 screenPoint) const;

    void onInput() override;

private:
    Entity* topMostHit(Vec2 screenPoint) const;
    // The pointer went down at `point`: the element it reaches takes it.
    void press(Vec2 point);
    // The pointer came up at `point`: a held stick is let go, a button pressed if the pointer is still on it.
    void release(Vec2 point);

    Ref<Joystick> heldJoystick_;
    Ref<Button> pressedButton_;
};

}  // namespace ef
