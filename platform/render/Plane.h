#pragma once
// A plane: the points p with dot(normal, p) + distance = 0. The normal is unit length; points with a
// positive signed distance are on its side.

#include "platform/core/Math.h"

namespace ef {

struct Plane {
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    // Signed distance of `point` from the plane, metres (positive on the normal's side).
    float signedDistance(Vec3 point) const { return glm::dot(normal, point) + distance; }
};

}  // namespace ef
