#pragma once
// An axis-aligned box in world space (metres).

#include "platform/core/Math.h"

namespace ef {

struct Aabb {
    Vec3 min{0.0f};  // lowest corner
    Vec3 max{0.0f};  // highest corner

    Vec3 center() const { return (min + max) * 0.5f; }
    // Full extent along each axis (max - min).
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }
    bool contains(Vec3 p) const {
        return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
    }
    bool intersects(const Aabb& o) const {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
    }
    // Grows the box to hold `p`.
    void encapsulate(Vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // A box around a single point.
    static Aabb around(Vec3 p) { return Aabb{p, p}; }
};

}  // namespace ef
