#include "platform/ui/Joystick.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace ef {

void Joystick::describe(TypeBuilder<Joystick>& type) {
    type.name("Joystick");
    type.field("handleRange", &Joystick::handleRange);
    type.field("deadZone", &Joystick::deadZone);
    type.field("readsMoveAxes", &Joystick::readsMoveAxes);
    type.field("background", &Joystick::background);
    type.field("handle", &Joystick::handle);
    type.field("onPress", &Joystick::onPress);
    type.field("onRelease", &Joystick::onRelease);
}

Vec2 Joystick::shape(Vec2 raw, float deadZone) {
    raw = glm::clamp(raw, Vec2(-1.0f), Vec2(1.0f));
    float length = glm::length(raw);
    if (length > 1.0f) {
        raw /= length;
        length = 1.0f;
    }
    if (!(length > std::max(deadZone, 0.0f))) return Vec2(0.0f);
    return raw;
}

Vec2 Joystick::axes() const {
    if (held_) return deflection_;
    if (!readsMoveAxes || !isActiveAndEnabled()) return Vec2(0.0f);
    return shape(world().input().moveAxes(), deadZone);
}

float Joystick::pixelsPerUnit() const {
    const Canvas* canvas = entity().getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void Joystick::pointerDown(Vec2 screenPoint) {
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    pressPoint_ = screenPoint;
    deflection_ = Vec2(0.0f);
    placeVisuals(screenPoint, true);
    callBindings(onPress, entity(), "press");
}

void Joystick::pointerMove(Vec2 screenPoint) {
    if (!held_) return;
    const float rangePixels = std::max(handleRange * pixelsPerUnit(), 1e-3f);
    // Held to the unit circle before the dead zone, so a long drag reads as a full deflection.
    Vec2 raw = (screenPoint - pressPoint_) / rangePixels;
    const float length = glm::length(raw);
    if (length > 1.0f) raw /= length;
    deflection_ = shape(raw, deadZone);
    placeVisuals(screenPoint, false);
}

void Joystick::pointerUp() {
    if (!held_) return;
    held_ = false;
    deflection_ = Vec2(0.0f);
    if (RectTransform* h = handle.get()) h->anchoredPosition = Vec2(0.0f);
    callBindings(onRelease, entity(), "release");
}

void Joystick::placeVisuals(Vec2 screenPoint, bool atPress) {
    if (atPress) {
        RectTransform* area = entity().getComponent<RectTransform>();
        RectTransform* bg = background.get();
        if (area && bg && bg->entity().parent() == &entity()) {
            const Vec2 local = area->screenToLocalPoint(screenPoint);
            bg->placePivotAt(local);
        }
    }
    if (RectTransform* h = handle.get()) h->anchoredPosition = deflection_ * handleRange;
}

void Joystick::onEnable() { world().module<UiInput>(); }

void Joystick::onDisable() { pointerUp(); }

}  // namespace ef
