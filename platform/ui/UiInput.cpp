/*
 * Routes the pointer to buttons and joysticks. Each frame onInput turns the pointer's state into
 * press, move and release steps; press uses pick to choose a target and remembers it in one of two
 * handles, which release then uses and clears. Picking first finds the top-most element that
 * catches the pointer, then climbs to the nearest one that handles it.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

namespace ef {

namespace {

template <class T>
bool hasLive(const Entity& e) {
    const T* c = e.getComponent<T>();
    return c && c->isActiveAndEnabled();
}

bool catchesPointer(const Entity& e) {
    if (hasLive<Button>(e) || hasLive<Joystick>(e)) return true;
    const Image* image = e.getComponent<Image>();
    // A raycast image catches the pointer without handling it, so it can shield a button that lies
    // beneath it.
    return image && image->isActiveAndEnabled() && image->raycastTarget;
}

// Later hits lie on top: hierarchy order, parents under their children.
void collectHit(Entity& e, Vec2 point, Entity*& top) {
    if (!e.activeInHierarchy()) return;
    if (catchesPointer(e)) {
        if (RectTransform* rt = e.getComponent<RectTransform>(); rt && rt->containsScreenPoint(point))
            top = &e;
    }
    // Children are tested even when the point misses their parent, so a child reaching outside it
    // can still be hit.
    for (int i = 0; i < e.childCount(); ++i) collectHit(*e.child(i), point, top);
}

}  // namespace

Entity* UiInput::topMostHit(Vec2 screenPoint) const {
    Entity* top = nullptr;
    // Canvases come in draw order and each hit overwrites the last, so the final one is the
    // top-most.
    for (Canvas* canvas : world().module<CanvasList>().inDrawOrder())
        collectHit(canvas->entity(), screenPoint, top);
    return top;
}

Entity* UiInput::pick(Vec2 screenPoint) const {
    for (Entity* e = topMostHit(screenPoint); e; e = e->parent()) {
        if (hasLive<Button>(*e) || hasLive<Joystick>(*e)) return e;
        // The climb ends at the nearest canvas, after that entity itself was checked; handlers
        // above a nested canvas are not reached.
        if (e->getComponent<Canvas>()) break;
    }
    return nullptr;
}

void UiInput::onInput() {
    const Input& input = world().input();
    const Vec2 point = input.pointerPosition();
    const bool pressed = input.pointerPressedThisFrame();
    const bool released = input.pointerReleasedThisFrame();
    // A frame can hold both edges: the end of the previous press comes before a new one, and a press that
    // was let go within the frame (a quick click) ends within it.
    if (released && input.pointerHeldLastFrame()) release(point);
    if (pressed) press(point);
    // A quick click has both edges and is no longer held, so it ends here. After a release
    // followed by a new press the pointer is still held, and the new press stays open.
    if (pressed && released && !input.pointerHeld()) {
        release(point);
    } else if (input.pointerHeld()) {
        if (Joystick* stick = heldJoystick_.get()) stick->pointerMove(point);
    }
}

void UiInput::press(Vec2 point) {
    // Cleared before picking, so a press on empty space leaves no earlier target behind.
    heldJoystick_.reset();
    pressedButton_.reset();
    Entity* target = pick(point);
    if (!target) return;
    if (Joystick* stick = target->getComponent<Joystick>(); stick && stick->isActiveAndEnabled()) {
        heldJoystick_ = stick;
        stick->pointerDown(point);
    } else {
        pressedButton_ = target->getComponent<Button>();
    }
}

void UiInput::release(Vec2 point) {
    if (Joystick* stick = heldJoystick_.get()) stick->pointerUp();
    // Picks again at the release point: sliding off the button cancels the press, sliding back on
    // before letting go does not.
    if (Button* button = pressedButton_.get(); button && pick(point) == &button->entity()) button->press();
    heldJoystick_.reset();
    pressedButton_.reset();
}

}  // namespace ef
