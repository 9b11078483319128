/*
 * Turns a world position the camera does not see into a cue on the screen edge. showFor() tests
 * the position against the viewport, projects it to screen pixels, asks edgePlaceOf() for a place
 * and direction, then spawns the prefab under the canvas, anchors it there and points it. A spot
 * in view, an incomplete setup or no edge place ends with null and nothing spawned.
 */
#include "presentation/KnockoutEdgeCues.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"
#include "presentation/EdgeCue.h"
#include "presentation/ScreenEdge.h"

void KnockoutEdgeCues::describe(ef::TypeBuilder<KnockoutEdgeCues>& t) {
    t.name("KnockoutEdgeCues");
    t.field("cue", &KnockoutEdgeCues::cue);
    t.field("canvas", &KnockoutEdgeCues::canvas);
    t.field("_camera", &KnockoutEdgeCues::_camera);
}

KnockoutEdgeCues* KnockoutEdgeCues::Instance(ef::World& world) {
    ef::Camera* camera = ef::Camera::main(world);
    return camera ? camera->entity().getComponent<KnockoutEdgeCues>() : nullptr;
}

bool KnockoutEdgeCues::inView(const ef::Camera& camera, ef::Vec3 where) const {
    const ef::Vec3 viewport = camera.worldToViewportPoint(where);
    // The depth test is needed because a point behind the camera can still project to x and y
    // within 0..1. The picture's borders count as in view.
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
           viewport.y <= 1.0f;
}

ef::Entity* KnockoutEdgeCues::showFor(ef::Vec3 where) {
    // Looked up when the reference is empty, and kept for later calls.
    if (!_camera) _camera = ef::Camera::main(world());
    const ef::Camera* camera = _camera.get();
    ef::Entity* parent = canvas.get();
    if (!camera || !parent || !cue) {
        if (!warned_) ef::log::warning("KnockoutEdgeCues: needs a camera, a canvas and a cue", &entity());
        warned_ = true;
        return nullptr;
    }
    if (inView(*camera, where)) return nullptr;

    const ef::Rect pixels = camera->pixelRect();
    const float width = pixels.width, height = pixels.height;
    // Screen pixels (origin bottom-left) to drawing space (origin top-left, y down).
    const ef::Vec3 s = camera->worldToScreenPoint(inFrontOf(*camera, where));
    // With a height of 1080, a screen y of 100 becomes a drawing y of 980.
    ef::Vec2 drawing(s.x, height - s.y);
    std::optional<EdgePlace> place = edgePlaceOf(drawing, width, height);
    // Behind the camera, a spot can mirror into the picture: it went out past the bottom edge.
    if (!place) place = edgePlaceOf(ef::Vec2(drawing.x, height + markerUnit(height)), width, height);
    if (!place) return nullptr;

    ef::Entity& copy = world().spawn(*cue, *parent);
    if (auto* rect = copy.getComponent<ef::RectTransform>()) {
        // Anchors are fractions of the parent with y up, so y is flipped back: in a 1920 by 1080
        // picture the place (1920, 270) becomes (1, 0.75).
        const ef::Vec2 viewport(place->anchor.x / width, 1.0f - place->anchor.y / height);
        // Equal minimum and maximum anchors pin the element to a point instead of stretching it,
        // and the zero offset below puts it exactly there.
        rect->anchorMin = rect->anchorMax = viewport;
        rect->anchoredPosition = ef::Vec2(0.0f);
    }
    // Canvas space has y up.
    if (auto* animation = copy.getComponent<EdgeCue>())
        animation->pointAt(ef::Vec2(place->direction.x, -place->direction.y));
    return &copy;
}
