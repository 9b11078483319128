#pragma once
// An axis-aligned rectangle in 2D: a position (its minimum corner) and a size. Used for pixel rectangles
// (cameras, sprites, interface elements) and for drawing rectangles; the meaning of the y axis (up from the
// bottom or down from the top) is the user's.

#include "platform/core/Math.h"

namespace ef {

struct Rect {
    float x = 0.0f;       // minimum corner, x
    float y = 0.0f;       // minimum corner, y
    float width = 0.0f;   // extent along x (negative widths are not meaningful)
    float height = 0.0f;  // extent along y

    static Rect fromMinMax(Vec2 min, Vec2 max) { return Rect{min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 position() const { return {x, y}; }
    Vec2 size() const { return {width, height}; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Whether `point` lies inside, edges included.
    bool contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace ef
