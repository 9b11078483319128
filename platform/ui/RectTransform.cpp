/*
 * Computes an element's rectangle and local position from its anchors, pivot and offsets, reading
 * the parent's rectangle anew on each call and keeping no copy. The calls that measure in the
 * parent's or the screen's space first run refresh(), which settles the ancestors from the root
 * down and then writes this entity's position. size() and rect() do not refresh the element
 * themselves. An entity that carries a Canvas takes its rectangle and its placement from that
 * canvas.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/Entity.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"

namespace ef {

namespace {

// The rectangle of an entity in its own space: its canvas's, its rect transform's, or a point.
Rect rectOf(const Entity* entity) {
    if (!entity) return {};
    if (const Canvas* canvas = entity->getComponent<Canvas>()) return canvas->rect();
    if (const RectTransform* rt = entity->getComponent<RectTransform>()) return rt->rect();
    return {};
}

// Brings the placement of `entity` and its ancestors up to date, from the top down.
void refreshChain(Entity* entity) {
    std::vector<Entity*> chain;
    for (Entity* e = entity; e; e = e->parent()) chain.push_back(e);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Canvas* canvas = (*it)->getComponent<Canvas>()) {
            canvas->refresh();
        } else if (RectTransform* rt = (*it)->getComponent<RectTransform>()) {
            // refresh() calls refreshChain() again for the parent; this ends because each call
            // starts one level higher, up to a root without a parent.
            rt->refresh();
        }
    }
}

Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) {
    return a + (b - a) * t;
}

}  // namespace

void RectTransform::describe(TypeBuilder<RectTransform>& type) {
    type.name("RectTransform");
    type.field("anchorMin", &RectTransform::anchorMin);
    type.field("anchorMax", &RectTransform::anchorMax);
    type.field("pivot", &RectTransform::pivot);
    type.field("anchoredPosition", &RectTransform::anchoredPosition);
    type.field("sizeDelta", &RectTransform::sizeDelta);
}

Rect RectTransform::parentRect() const {
    const Entity* parent = entity().parent();
    const Rect whole = rectOf(parent);
    // inner() refreshes the parent's RectTransform before it measures, so this const read can
    // write the positions of entities above.
    const SafeArea* safe = parent ? parent->getComponent<SafeArea>() : nullptr;
    return safe && safe->enabled() ? safe->inner(whole) : whole;
}

Vec2 RectTransform::size() const {
    if (const Canvas* own = entity().getComponent<Canvas>()) return own->rect().size();
    // With anchors at 0.25 and 0.75 across a parent 400 wide, the box is 200 and a sizeDelta of 20
    // gives 220; where the anchors coincide, sizeDelta alone is the size.
    return (anchorMax - anchorMin) * parentRect().size() + sizeDelta;
}

Rect RectTransform::rect() const {
    if (const Canvas* own = entity().getComponent<Canvas>()) return own->rect();
    const Vec2 s = size();
    return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorPoint() const {
    const Rect parent = parentRect();
    // For a parent 400 wide with its pivot at 0.5, min is -200, so both anchors at 1 give 200, the
    // right edge.
    return parent.min() + lerp2(anchorMin, anchorMax, pivot) * parent.size();
}

void RectTransform::applyLayout() {
    if (entity().getComponent<Canvas>()) return;  // the canvas places its own entity
    Transform& t = entity().transform();
    const Vec2 p = anchorPoint() + anchoredPosition;
    t.setLocalPosition(Vec3(p, t.localPosition().z));
}

void RectTransform::refresh() {
    if (Entity* parent = entity().parent()) refreshChain(parent);
    if (Canvas* own = entity().getComponent<Canvas>()) own->refresh();
    applyLayout();
}

Vec3 RectTransform::localPosition() {
    refresh();
    return entity().transform().localPosition();
}

std::array<Vec3, 4> RectTransform::screenCorners() {
    refresh();
    const Rect r = rect();
    const Transform& t = entity().transform();
    return {t.transformPoint(Vec3(r.x, r.y, 0.0f)), t.transformPoint(Vec3(r.x, r.y + r.height, 0.0f)),
            t.transformPoint(Vec3(r.x + r.width, r.y + r.height, 0.0f)),
            t.transformPoint(Vec3(r.x + r.width, r.y, 0.0f))};
}

Rect RectTransform::screenRect() {
    const auto corners = screenCorners();
    Vec2 lo(corners[0]);
    Vec2 hi(corners[0]);
    for (const Vec3& c : corners) {
        lo = glm::min(lo, Vec2(c));
        hi = glm::max(hi, Vec2(c));
    }
    return Rect::fromMinMax(lo, hi);
}

Vec2 RectTransform::screenToLocalPoint(Vec2 screenPoint) {
    refresh();
    // Interface elements lie in the plane z = 0 of the screen; project along the element's own z.
    const Mat4 toLocal = entity().transform().worldToLocalMatrix();
    return Vec2(toLocal * Vec4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) {
    return rect().contains(screenToLocalPoint(screenPoint));
}

void RectTransform::placePivotAt(Vec2 parentPoint) {
    // Inverse of the sum in applyLayout(); the transform is not written here but at the next
    // refresh() or applyLayout().
    anchoredPosition = parentPoint - anchorPoint();
}

void RectTransform::setParent(Entity* newParent, bool keepScreenPlace) {
    if (!keepScreenPlace) {
        entity().setParent(newParent, false);
        return;
    }
    refresh();
    const Vec3 worldPivot = entity().transform().position();
    const Vec2 keptSize = size();
    // Both the reparenting below and inverseTransformPoint() read the new parent's world
    // placement, which may be stale until its chain is refreshed.
    if (newParent) refreshChain(newParent);
    entity().setParent(newParent, true);         // keeps the world rotation and scale
    if (entity().parent() != newParent) return;  // refused (it would have made a cycle)

    // Solves size() for sizeDelta against the new parent: a kept width of 200 over an anchor box
    // of 150 leaves 50.
    sizeDelta = keptSize - (anchorMax - anchorMin) * parentRect().size();
    const Vec3 local = newParent ? newParent->transform().inverseTransformPoint(worldPivot) : worldPivot;
    placePivotAt(Vec2(local));
    Transform& t = entity().transform();
    // applyLayout() keeps whatever z the transform has, so the z that holds the old depth has to
    // be written first.
    t.setLocalPosition(Vec3(Vec2(t.localPosition()), local.z));
    applyLayout();
}

Canvas* RectTransform::canvas() const {
    return entity().getComponentInParent<Canvas>();
}

}  // namespace ef
