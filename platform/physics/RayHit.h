#pragma once
// What a ray cast found.

#include "platform/core/Math.h"

namespace ef {

class Collider;

struct RayHit {
    Collider* collider = nullptr;  // valid during the current frame only; keep a Ref<Collider> beyond it
    Vec3 point{0.0f};              // world-space point where the ray met the surface
    Vec3 normal{0.0f};             // world-space surface normal there, unit length
    float distance = 0.0f;         // metres from the ray's origin to `point`
};

}  // namespace ef
