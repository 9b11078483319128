#pragma once
// The bot's picture of the floor: the slabs a fight happens on, seen from above, and the pillars standing on
// them. The bot asks it hundreds of times a frame, so each slab keeps its turn as a cosine and a sine, and
// the walk to the edge skips what is surely floor.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace edgefall::bot {

// Distances along a line, metres; empty while `to` is below `from`.
struct LineSpan {
    float from = 0.0f;
    float to = -1.0f;
    bool empty() const { return to < from; }
};

// The distances t at which `start + along * t` (one axis of a slab's own frame) lies within `half` metres
// of its middle, given `inverse` = 1 / along (a huge number for an axis the line does not move along).
inline LineSpan withinHalf(float start, float inverse, float half) {
    if (half < 0.0f) return {};
    const float a = (-half - start) * inverse;
    const float b = (half - start) * inverse;
    return {std::min(a, b), std::max(a, b)};
}

// The eight horizontal units round a point, every 45 degrees from +z towards +x.
constexpr std::size_t kAroundCount = 8;
const std::array<ef::Vec3, kAroundCount>& aroundUnits();

// One walkable slab seen from above: a rectangle turned by `yaw` degrees about the vertical (metres).
class FloorPiece {
public:
    FloorPiece() : FloorPiece(ef::Vec2(0.0f), ef::Vec2(5.0f), 0.0f) {}
    FloorPiece(ef::Vec2 centre, ef::Vec2 halfExtents, float yawDegrees);

    ef::Vec2 centre;       // world (x, z)
    ef::Vec2 halfExtents;  // half width along its own x, half depth along its own z

    float yaw() const { return yaw_; }  // degrees
    // Whether (x, z) of `p` lies on the slab grown by `grow` metres on every side.
    bool covers(ef::Vec3 p, float grow = 0.0f) const {
        const ef::Vec2 local = toLocal(p.x - centre.x, p.z - centre.y);
        return std::fabs(local.x) <= halfExtents.x + grow && std::fabs(local.y) <= halfExtents.y + grow;
    }
    // World (x, z) offset `dx`, `dz` from the centre, in the slab's own axes (a yaw turns +z towards +x).
    ef::Vec2 toLocal(float dx, float dz) const { return {dx * cos_ - dz * sin_, dx * sin_ + dz * cos_}; }
    // The distances at which the line `p + direction * t` lies on the slab grown by `grow` metres (negative:
    // shrunk).
    LineSpan crossing(ef::Vec3 p, ef::Vec3 direction, float grow) const;
    // The same for the line from `p` along aroundUnits()[k], given `p` in the slab's own axes.
    LineSpan crossingAround(ef::Vec2 localStart, std::size_t k, float grow) const {
        const LineSpan x = withinHalf(localStart.x, aroundInverse_[k].x, halfExtents.x + grow);
        const LineSpan z = withinHalf(localStart.y, aroundInverse_[k].y, halfExtents.y + grow);
        return {std::max(x.from, z.from), std::min(x.to, z.to)};
    }

private:
    float yaw_;
    float cos_;  // of the yaw
    float sin_;
    // The reciprocals of the parts of aroundUnits() in the slab's own axes (huge for a part of 0).
    std::array<ef::Vec2, kAroundCount> aroundInverse_{};
};

// The floor the fight happens on: the union of its slabs.
struct Arena {
    std::vector<FloorPiece> pieces;
    float height = 0.0f;                // world y of the walkable tops
    std::vector<FloorPiece> obstacles;  // footprints of blocks standing on the floor (pillars)

    // Whether (x, z) of `p` lies on some slab and off every obstacle, at least `inset` metres from their
    // edges.
    bool contains(ef::Vec3 p, float inset = 0.0f) const;
    // Metres from `p` along the horizontal unit `direction` to the first point of a 0.25 m march that is
    // off the floor (at most the first step at or past `limit`).
    float distanceToEdge(ef::Vec3 p, ef::Vec3 direction, float limit = 60.0f) const;
    // The same along each of aroundUnits(), sharing the work of the eight lines.
    std::array<float, kAroundCount> distancesToEdgeAround(ef::Vec3 p, float limit = 60.0f) const;
};

}  // namespace edgefall::bot
