#pragma once
// Where the way to something out of view meets the screen edge: the place an off-screen marker's arrow is
// drawn, and a knock-out cue shown. Drawing space: pixels with the origin at the top left, y down.
//
// Sizes derive from the height H alone: the marker unit a = H / 14; projections are clamped into a band a
// wide inside the edges, and the place is 0.75 a beyond the clamped point, towards the projection.

#include <optional>

#include "platform/core/Math.h"

namespace ef {
class Camera;
}

struct EdgePlace {
    ef::Vec2 clamped;    // the projection clamped into the band
    ef::Vec2 direction;  // unit, from `clamped` towards the projection (out of the screen)
    ef::Vec2 anchor;     // clamped + direction × 0.75 a: the place at the edge
    float unit = 0.0f;   // a, pixels
};

// The marker unit of a picture `height` pixels tall.
float markerUnit(float height);

// The edge place for a projection at `drawingPoint` on a `width` × `height` picture; nothing when the
// projection lies inside the band (it needs no pointing at).
std::optional<EdgePlace> edgePlaceOf(ef::Vec2 drawingPoint, float width, float height);

// `p`, or its mirror image in the plane through the camera at right angles to its view when it lies
// behind the camera (nudged forward when it lies on that plane): a point the camera can project.
ef::Vec3 inFrontOf(const ef::Camera& camera, ef::Vec3 p);
