#pragma once
// Combinations of signed-distance shapes (see Canvas.h): the union, the intersection and the difference
// of two shapes, and a shape moved or turned. Distances stay exact outside and a bound inside, which is
// all the one-pixel anti-aliasing needs.

#include <algorithm>
#include <cmath>

#include "platform/core/FloatMath.h"
#include "tools/texgen/Canvas.h"

namespace texgen {

inline Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

inline Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

// What of `a` lies outside `b`.
inline Shape subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

// `shape` turned by `degrees` (clockwise on the picture, y down) about (cx, cy).
inline Shape rotated(Shape shape, float cx, float cy, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f, c = ef::math::cos(r), s = ef::math::sin(r);
    return [shape = std::move(shape), cx, cy, c, s](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return shape(cx + dx * c + dy * s, cy - dx * s + dy * c);
    };
}

}  // namespace texgen
