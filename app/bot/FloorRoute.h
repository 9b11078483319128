#pragma once
// Routes across the bot's floor: a breadth-first search over a grid of cells that lie well inside the
// slabs, so that the way onto a bridge, round the pillars or onto one of twin bridges is found without
// stepping off. The grid and the moves each cell allows are worked out once per level.
//
// A cell's place in the search tree does not depend on the goal, only on the start: so the search is kept
// while routes start from the same cell (the player crosses a 0.5 m cell in several frames), and goes on
// from where it stopped when a goal it has not reached yet is asked for. A route then costs a walk back
// along the tree.

#include <array>
#include <vector>

#include "app/bot/Arena.h"

namespace edgefall::bot {

class FloorRoute {
public:
    FloorRoute() = default;
    // The cells of `arena` that keep `margin` metres from every edge.
    FloorRoute(const Arena& arena, float margin);

    // The point to walk towards next on the way from `from` to (the open cell nearest to) `to`: a few
    // cells along the route, or `to` itself when there is no grid or no route. Allocates only the first time.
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
    // Searches from `start` (going on with the kept search when it started there too) until `goal` is
    // reached or nothing more is; whether it was.
    bool searchTowards(int start, int goal) const;
    bool reached(int cell) const { return searchStamp_[static_cast<std::size_t>(cell)] == search_; }

    float minX_ = 0.0f, minZ_ = 0.0f;  // world corner of cell (0, 0)
    int width_ = 0, depth_ = 0;        // cells along x and z
    std::vector<char> open_;
    // Per cell, the steps to its eight neighbours that stay on open cells, a bit each in the order of
    // kSteps (a diagonal step needs both of its sides open: no cutting a corner over the edge).
    std::vector<unsigned char> moves_;
    std::array<int, 8> offsets_{};  // per step of kSteps, the change of cell index it makes
    // The kept search, which answers every route from its start (a cache: mutable in const calls).
    mutable int searchedFrom_ = -1;              // its start cell; -1 before the first
    mutable unsigned search_ = 0;                // its number; a cell reached by it has this stamp
    mutable std::vector<unsigned> searchStamp_;  // per cell, the number of the last search that reached it
    mutable std::vector<int> cameFrom_;          // per cell, the cell that search reached it from
    mutable std::vector<int> frontier_;          // cells reached, in order; those before `expanded_` done
    mutable std::size_t expanded_ = 0;
};

}  // namespace edgefall::bot
