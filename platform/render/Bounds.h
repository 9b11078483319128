#pragma once
// An axis-aligned box in world or mesh space, kept as a centre and half-sizes.

#include "platform/core/Math.h"

namespace ef {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  // half the size along each axis, never negative

    Bounds() = default;
    Bounds(Vec3 center_, Vec3 size) : center(center_), extents(glm::abs(size) * 0.5f) {}
    static Bounds fromMinMax(Vec3 min, Vec3 max) { return Bounds((min + max) * 0.5f, max - min); }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }

    // Grows the box to hold `point` / `other`.
    void encapsulate(Vec3 point);
    void encapsulate(const Bounds& other);
    // Edges count as inside.
    bool contains(Vec3 point) const;
    // True when the boxes overlap or touch.
    bool intersects(const Bounds& other) const;
    // The axis-aligned box around this box's eight corners after `matrix` (e.g. local to world).
    Bounds transformed(const Mat4& matrix) const;
};

}  // namespace ef
