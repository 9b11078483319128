/*
 * Fits a frame entity around a screen rectangle and switches its children on and off as the
 * visible part. Enabling hands the ring to the navigator and starts it hidden; disabling takes it
 * back out. Hiding leaves the ring's own entity as it is, so it stays registered while nothing is
 * shown.
 */
#include "platform/ui/FocusRing.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/RectTransform.h"

namespace ef {

void FocusRing::describe(TypeBuilder<FocusRing>& type) {
    type.name("FocusRing");
    type.field("padding", &FocusRing::padding);
}

void FocusRing::show(const Rect& pixels) {
    RectTransform* rect = entity().getComponent<RectTransform>();
    Entity* parent = entity().parent();
    if (!rect || !parent) return;
    rect->refresh();
    // The screen rectangle in the parent's space (interface elements lie in the screen's plane).
    const Transform& into = parent->transform();
    const Vec2 lo(into.inverseTransformPoint(Vec3(pixels.min(), 0.0f)));
    const Vec2 hi(into.inverseTransformPoint(Vec3(pixels.max(), 0.0f)));
    rect->anchorMax = rect->anchorMin;
    rect->pivot = Vec2(0.5f);
    // Padding counts on both sides: a 200 by 60 button with padding 12 gets a ring of 224 by 84.
    // The abs keeps the size positive when the parent's space flips an axis.
    rect->sizeDelta = glm::abs(hi - lo) + Vec2(2.0f * padding);
    rect->placePivotAt((lo + hi) * 0.5f);
    setVisualsActive(true);
}

void FocusRing::hide() {
    setVisualsActive(false);
}

void FocusRing::setVisualsActive(bool active) {
    shown_ = active;
    for (int i = 0; i < entity().childCount(); ++i) {
        Entity& visual = *entity().child(i);
        if (visual.activeSelf() != active) visual.setActive(active);
    }
}

void FocusRing::onEnable() {
    world().module<FocusNavigator>().setRing(this);
    hide();
}

void FocusRing::onDisable() {
    if (FocusNavigator* navigator = world().findModule<FocusNavigator>()) navigator->dropRing(*this);
}

}  // namespace ef
