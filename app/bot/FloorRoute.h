#pragma once
// Routes across the bot's floor: a breadth-first search over a grid of cells that lie well inside the
// slabs, so that the way onto a bridge, round the pillars or onto one of twin bridges is found without
// stepping off. The grid is built once per level; a route costs one search over it.

#include <vector>

#include "app/bot/Arena.h"

namespace edgefall::bot {

class FloorRoute {
public:
    FloorRoute() = default;
    // The cells of `arena` that keep `margin` metres from every edge.
    FloorRoute(const Arena& arena, float margin);

    // The point to walk towards next on the way from `from` to (the open cell nearest to) `to`: a few
    // cells along the route, or `to` itself when there is no grid or no route.
    ef::Vec3 nextWaypoint(ef::Vec3 from, ef::Vec3 to) const;

    // The centre of the open cell nearest to `p`; `p` itself when there is none.
    ef::Vec3 nearestOpenPoint(ef::Vec3 p) const;

private:
    int index(int i, int j) const { return j * width_ + i; }
    bool inside(int i, int j) const { return i >= 0 && j >= 0 && i < width_ && j < depth_; }
    bool isOpen(int i, int j) const { return inside(i, j) && open_[static_cast<std::size_t>(index(i, j))]; }
    ef::Vec3 centre(int cell, float y) const;
    // Whether every cell on the straight line between the two points (after the first) is open.
    bool clearLine(ef::Vec3 from, ef::Vec3 to) const;
    // The open cell nearest to p, or -1.
    int nearestOpen(ef::Vec3 p) const;

    float minX_ = 0.0f, minZ_ = 0.0f;  // world corner of cell (0, 0)
    int width_ = 0, depth_ = 0;        // cells along x and z
    std::vector<char> open_;
};

}  // namespace edgefall::bot
