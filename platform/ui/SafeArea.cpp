#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace ef {

void SafeArea::describe(TypeBuilder<SafeArea>& type) {
    type.name("SafeArea");
}

Rect SafeArea::inner(const Rect& own) const {
    const Input& input = world().input();
    const Vec2 screen = input.screenSize();
    const ScreenInsets in = input.safeArea();
    // The safe area's corners (screen pixels, where interface elements lie in the plane z = 0) in this
    // element's space, as it is laid out now: a layout read before anything was measured this frame would
    // otherwise see last frame's place (or none).
    if (RectTransform* rect = entity().getComponent<RectTransform>()) rect->refresh();
    const Transform& t = transform();
    const Vec2 a(t.inverseTransformPoint(Vec3(in.left, in.bottom, 0.0f)));
    const Vec2 b(t.inverseTransformPoint(Vec3(screen.x - in.right, screen.y - in.top, 0.0f)));
    const Vec2 lo = glm::max(glm::min(a, b), own.min());
    const Vec2 hi = glm::min(glm::max(a, b), own.max());
    if (!(hi.x > lo.x && hi.y > lo.y)) return own;
    return Rect::fromMinMax(lo, hi);
}

}  // namespace ef
