/*
 * Turns pointer drags or the input's movement axes into a pair of axes, and moves, sizes and fades
 * the stick's pictures to match. A press records its point, a move stores the shaped offset from
 * that point as the deflection, and a release clears it. The pictures' sizes and opacities are
 * measured in onStart, and later changes are computed from those measurements.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace ef {

void Joystick::describe(TypeBuilder<Joystick>& type) {
    type.name("Joystick");
    type.field("handleRange", &Joystick::handleRange);
    type.field("deadZone", &Joystick::deadZone);
    type.field("readsMoveAxes", &Joystick::readsMoveAxes);
    type.field("minimumVertical", &Joystick::minimumVertical);
    type.field("size", &Joystick::size);
    type.field("floating", &Joystick::floating);
    type.field("fadeSeconds", &Joystick::fadeSeconds);
    type.field("background", &Joystick::background);
    type.field("handle", &Joystick::handle);
    type.field("onPress", &Joystick::onPress);
    type.field("onRelease", &Joystick::onRelease);
}

// Diagonal input of (1, 1) is brought back to about (0.71, 0.71). Past the dead zone the value is
// not rescaled: with a zone of 0.1, a push of 0.11 reads 0.11. The negated comparison also sends a
// NaN length to 0.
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

Vec2 Joystick::withMinimumVertical(Vec2 axes) const {
    if (axes.y == 0.0f && axes.x != 0.0f && !std::isnan(axes.x)) axes.y = minimumVertical;
    return axes;
}

Vec2 Joystick::axes() const {
    if (held_) return withMinimumVertical(deflection_);
    if (!readsMoveAxes || !isActiveAndEnabled()) return Vec2(0.0f);
    return withMinimumVertical(shape(world().input().moveAxes(), deadZone));
}

float Joystick::pixelsPerUnit() const {
    const Canvas* canvas = entity().getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void Joystick::pointerDown(Vec2 screenPoint) {
    if (held_ || !isActiveAndEnabled()) return;
    // State is set before the visuals and bindings, so the handle is drawn centred and a binding
    // already finds the stick held.
    held_ = true;
    pressPoint_ = screenPoint;
    deflection_ = Vec2(0.0f);
    placeVisuals(screenPoint, true);
    if (floating) showVisuals(1.0f);
    callBindings(onPress, entity(), "press");
}

void Joystick::pointerMove(Vec2 screenPoint) {
    if (!held_) return;
    // At handle range 100, size 1 and canvas scale 2, full deflection takes 200 pixels, so a
    // 50-pixel drag gives 0.25. The floor keeps a range of 0 from dividing by zero.
    const float rangePixels = std::max(handleRange * size * pixelsPerUnit(), 1e-3f);
    // Held to the unit circle before the dead zone, so a long drag reads as a full deflection.
    Vec2 raw = (screenPoint - pressPoint_) / rangePixels;
    const float length = glm::length(raw);
    if (length > 1.0f) raw /= length;
    deflection_ = shape(raw, deadZone);
    placeVisuals(screenPoint, false);
}

void Joystick::pointerUp() {
    // Lets onDisable call this whether or not a press is open: the release bindings run once per
    // press.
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
        // Until onStart has measured them the stored sizes are 0, and scaling by those would
        // collapse the visuals.
        if (measured_) {
            if (bg) bg->sizeDelta = backgroundSize_ * size;
            if (RectTransform* h = handle.get()) h->sizeDelta = handleSize_ * size;
        }
        // The point is in this rectangle's own space, which suits the background only as a direct
        // child.
        if (area && bg && bg->entity().parent() == &entity()) {
            const Vec2 local = area->screenToLocalPoint(screenPoint);
            bg->placePivotAt(local);
        }
    }
    if (RectTransform* h = handle.get()) h->anchoredPosition = deflection_ * handleRange * size;
}

void Joystick::showVisuals(float visibility) {
    visibility_ = std::clamp(visibility, 0.0f, 1.0f);
    const auto fade = [this](const Ref<RectTransform>& part, float alpha) {
        if (RectTransform* rect = part.get()) {
            // Starts from the measured opacity, not the current one, so repeated fades do not
            // compound: 0.8 at half visibility gives 0.4.
            if (Image* image = rect->entity().getComponent<Image>()) image->colour.w = alpha * visibility_;
        }
    };
    fade(background, backgroundAlpha_);
    fade(handle, handleAlpha_);
}

void Joystick::onEnable() {
    world().module<UiInput>();
}

void Joystick::onDisable() {
    pointerUp();
    if (floating) showVisuals(0.0f);  // a switched-off stick shows nothing, not a stick frozen mid-fade
}

void Joystick::onStart() {
    const auto measure = [](const Ref<RectTransform>& part, Vec2& size, float& alpha) {
        RectTransform* rect = part.get();
        if (!rect) return;
        size = rect->sizeDelta;
        if (const Image* image = rect->entity().getComponent<Image>()) alpha = image->colour.w;
    };
    measure(background, backgroundSize_, backgroundAlpha_);
    measure(handle, handleSize_, handleAlpha_);
    measured_ = true;
    if (floating) showVisuals(held_ ? 1.0f : 0.0f);
}

void Joystick::onUpdate(float frameSeconds) {
    if (!floating || held_ || visibility_ <= 0.0f) return;
    // With fadeSeconds 0.25 and frames of 0.05 s, each frame takes off 0.2, so the fade lasts
    // about five frames.
    showVisuals(fadeSeconds > 0.0f ? visibility_ - frameSeconds / fadeSeconds : 0.0f);
}

}  // namespace ef
