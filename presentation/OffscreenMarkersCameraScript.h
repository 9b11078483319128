#pragma once
// The off-screen tracker on the main camera's object: in the repaint pass it draws, for every registered
// marker whose object the camera cannot see, a small arrow at the screen edge pointing toward it. It draws
// nothing while more than five enemies are alive.
//
// Sizes derive from the height H of the camera's pixel rectangle: the marker unit a = H / 14; arrows are
// anchored inside a band a wide along the screen edges, are a / 4 wide and a / 2 tall, and sit 0.75 a
// beyond the clamped point, so an arrow straight beyond an edge touches it with its tip.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Plane.h"

namespace ef {
class Camera;
class Entity;
class World;
}  // namespace ef

class OffscreenMarker;

class OffscreenMarkersCameraScript : public ef::ComponentOf<OffscreenMarkersCameraScript> {
public:
    static void describe(ef::TypeBuilder<OffscreenMarkersCameraScript>& t);

    // More live enemies than this and no arrow is drawn.
    static constexpr std::size_t kMaxEnemiesForArrows = 5;

    // The tracker on the main camera's object, added there if it has none; null, with a warning, when there
    // is no main camera.
    static OffscreenMarkersCameraScript* Instance(ef::World& world);

    ef::Ref<ef::Camera> _camera;  // camera for visibility and projection; the main camera when left empty

    // Adds a marker to the tracked list; a marker already in it is refused with a warning.
    void Register(OffscreenMarker& om);

    // Draws the arrows in the repaint pass.
    void onImmediateGui(ef::GuiEvent event) override;

    // Markers in the list, destroyed ones not yet dropped included (for tests).
    std::size_t trackedCount() const { return _trackedObjects.size(); }

private:
    // Whether a renderer of `go` or of its active descendants has world bounds inside the view frustum
    // `planes` (the camera's, worked out once per pass).
    static bool IsVisible(const ef::Entity& go, const std::array<ef::Plane, 6>& planes);
    // `p`, or its mirror image in the camera's plane when it lies behind the camera.
    ef::Vec3 FixBehindCamera(ef::Vec3 p) const;
    // Draws the arrow of one marker, if its object is out of view.
    void drawArrow(const OffscreenMarker& marker, const std::array<ef::Plane, 6>& planes, float width,
                   float height) const;

    std::vector<ef::Ref<OffscreenMarker>> _trackedObjects;  // in registration order
};

// How a marker reads in log lines: its object's name and its type.
std::string describeMarker(const OffscreenMarker& marker);
