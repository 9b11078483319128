/*
 * Draws an arrow at the screen edge for registered markers whose objects are out of view.
 * Instance() finds or creates the tracker on the main camera, and Register() adds a marker to its
 * list. On a repaint event the list is walked: entries whose marker is gone are dropped, and the
 * others go to drawArrow(), which tests visibility, projects the position and draws the rotated
 * texture.
 */
#include "presentation/OffscreenMarkersCameraScript.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "match/GamePlay.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImmediateGui.h"
#include "presentation/OffscreenMarker.h"
#include "presentation/ScreenEdge.h"

void OffscreenMarkersCameraScript::describe(ef::TypeBuilder<OffscreenMarkersCameraScript>& t) {
    t.name("OffscreenMarkersCameraScript");
    t.field("_camera", &OffscreenMarkersCameraScript::_camera);
}

OffscreenMarkersCameraScript* OffscreenMarkersCameraScript::Instance(ef::World& world) {
    ef::Camera* camera = ef::Camera::main(world);
    if (!camera) {
        ef::log::warning("OffscreenMarkersCameraScript: Couldn't find main camera.");
        return nullptr;
    }
    ef::Entity& holder = camera->entity();
    // Reusing the existing component keeps registrations in one list; a second tracker on the
    // camera would have a separate one.
    if (auto* existing = holder.getComponent<OffscreenMarkersCameraScript>()) return existing;
    return &holder.addComponent<OffscreenMarkersCameraScript>();
}

std::string describeMarker(const OffscreenMarker& marker) {
    return marker.entity().name() + " (OffscreenMarker)";
}

void OffscreenMarkersCameraScript::Register(OffscreenMarker& om) {
    const ef::Ref<OffscreenMarker> ref(om);
    // A marker listed twice would have its arrow drawn twice, so a repeated registration is only
    // logged.
    if (std::find(_trackedObjects.begin(), _trackedObjects.end(), ref) != _trackedObjects.end()) {
        ef::log::warning("EntTrackerLib: The tracked objects list already contains " + describeMarker(om),
                         &om.entity());
        return;
    }
    _trackedObjects.push_back(ref);
}

bool OffscreenMarkersCameraScript::IsVisible(const ef::Entity& go, const std::array<ef::Plane, 6>& planes) {
    // The renderers in the order getComponentsInChildren gives them (this entity, then its active children
    // depth first), stopping at the first one in view.
    if (!go.activeInHierarchy()) return false;
    for (const auto& component : go.components()) {
        const auto* renderer = dynamic_cast<const ef::Renderer*>(component.get());
        // Only the bounding box is tested against the view, so an object hidden behind another
        // still counts as visible and gets no arrow. An object without renderers never counts as
        // visible.
        if (renderer && ef::Camera::testBoxAgainstPlanes(planes, renderer->worldBounds())) return true;
    }
    for (int i = 0; i < go.childCount(); ++i) {
        if (IsVisible(*go.child(i), planes)) return true;
    }
    return false;
}

ef::Vec3 OffscreenMarkersCameraScript::FixBehindCamera(ef::Vec3 p) const {
    // Needs a camera: onImmediateGui() returns early without one, before drawArrow() can get here.
    return inFrontOf(*_camera, p);
}

void OffscreenMarkersCameraScript::onImmediateGui(ef::GuiEvent event) {
    const GamePlay* play = GamePlay::Instance(world());
    // Above this number of enemies no arrows are drawn for any marker, and the list is not tidied
    // either.
    if (play && play->listEnemy.size() > kMaxEnemiesForArrows) return;
    // Other interface events reach this method too; drawing and tidying belong to the repaint.
    if (event != ef::GuiEvent::Repaint) return;
    if (!_camera) _camera = ef::Camera::main(world());
    if (!_camera) return;

    const ef::Rect pixels = _camera->pixelRect();
    // Computed once per repaint and shared by the markers, since the view is the same for the
    // whole walk.
    const std::array<ef::Plane, 6> planes = _camera->frustumPlanes();
    // Walked from the end so that dropping an entry leaves the rest of the walk valid.
    for (std::size_t i = _trackedObjects.size(); i-- > 0;) {
        const OffscreenMarker* marker = _trackedObjects[i].get();
        if (!marker) {
            _trackedObjects.erase(_trackedObjects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        drawArrow(*marker, planes, pixels.width, pixels.height);
    }
}

void OffscreenMarkersCameraScript::drawArrow(const OffscreenMarker& marker,
                                             const std::array<ef::Plane, 6>& planes, float width,
                                             float height) const {
    if (IsVisible(marker.entity(), planes)) return;
    // Screen pixels (origin bottom-left) to drawing space (origin top-left, y down).
    const ef::Vec3 s = _camera->worldToScreenPoint(FixBehindCamera(marker.transform().position()));
    const std::optional<EdgePlace> place = edgePlaceOf(ef::Vec2(s.x, height - s.y), width, height);
    if (!place) return;
    // The arrow's size follows this unit: a quarter of it wide and half of it high, so a unit of
    // 80 gives 20 by 40 with its centre at (10, 20).
    const float a = place->unit;
    const ef::Vec2 n = place->direction, q = place->anchor;

    // T moves the arrow rectangle's centre to the origin; R turns its top edge toward n (and mirrors it
    // across its vertical axis) and puts the centre at q.
    const ef::Mat4 centring = glm::translate(ef::Mat4(1.0f), ef::Vec3(-a / 8.0f, -a / 4.0f, 0.0f));
    // The vectors are columns. For a unit of 80 and n = (1, 0), the middle of the top edge (10, 0)
    // is centred to (0, -20), and the second column takes it to q + (20, 0), which is 20 pixels
    // toward n.
    const ef::Mat4 placing(ef::Vec4(n.y, -n.x, 0.0f, 0.0f), ef::Vec4(-n.x, -n.y, 0.0f, 0.0f),
                           ef::Vec4(0.0f, 0.0f, 1.0f, 0.0f), ef::Vec4(q.x, q.y, 0.0f, 1.0f));

    ef::ImmediateDraw& draw = world().module<ef::ImmediateGui>().draw();
    // Saved and restored around the draw, so that the arrow's matrix does not carry over to later
    // interface drawing.
    draw.saveMatrix();
    // The right-hand matrix applies first: the arrow must be centred on the origin before it is
    // turned, or it would swing around its corner.
    draw.setMatrix(placing * centring);
    draw.drawTexture(ef::Rect{0.0f, 0.0f, a / 4.0f, a / 2.0f}, marker.Arrow, marker.Color);
    draw.restoreMatrix();
}
