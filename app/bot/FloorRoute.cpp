#include "app/bot/FloorRoute.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace edgefall::bot {

namespace {

constexpr float kCell = 0.5f;      // metres
constexpr int kLookAhead = 4;      // cells along the route to steer at
constexpr int kMaxCells = 200000;  // a grid this large means the floor was read wrongly: walk straight

struct Step {
    int di, dj;  // cells along x and z
};
// The eight steps to a neighbour, in the order the search tries them (which decides between routes of one
// length).
constexpr std::array<Step, 8> kSteps{{{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

}  // namespace

FloorRoute::FloorRoute(const Arena& arena, float margin) {
    if (arena.pieces.empty()) return;
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    for (const FloorPiece& piece : arena.pieces) {
        const float reach = glm::length(piece.halfExtents);  // covers any turn
        minX = std::min(minX, piece.centre.x - reach);
        maxX = std::max(maxX, piece.centre.x + reach);
        minZ = std::min(minZ, piece.centre.y - reach);
        maxZ = std::max(maxZ, piece.centre.y + reach);
    }
    const int width = static_cast<int>(std::ceil((maxX - minX) / kCell));
    const int depth = static_cast<int>(std::ceil((maxZ - minZ) / kCell));
    if (width <= 0 || depth <= 0 || width * depth > kMaxCells) return;
    minX_ = minX;
    minZ_ = minZ;
    width_ = width;
    depth_ = depth;
    open_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(depth), 0);
    for (int cell = 0; cell < width * depth; ++cell) {
        open_[static_cast<std::size_t>(cell)] = arena.contains(centre(cell, arena.height), margin) ? 1 : 0;
    }
    moves_.assign(open_.size(), 0);
    for (std::size_t k = 0; k < kSteps.size(); ++k) offsets_[k] = kSteps[k].dj * width_ + kSteps[k].di;
    for (int cell = 0; cell < width * depth; ++cell) {
        const int i = cell % width_, j = cell / width_;
        for (std::size_t k = 0; k < kSteps.size(); ++k) {
            const auto [di, dj] = kSteps[k];
            if (!isOpen(i + di, j + dj)) continue;
            if (di != 0 && dj != 0 && (!isOpen(i + di, j) || !isOpen(i, j + dj))) continue;
            moves_[static_cast<std::size_t>(cell)] |= static_cast<unsigned char>(1u << k);
        }
    }
}

ef::Vec3 FloorRoute::centre(int cell, float y) const {
    const int i = cell % width_, j = cell / width_;
    return {minX_ + (static_cast<float>(i) + 0.5f) * kCell, y,
            minZ_ + (static_cast<float>(j) + 0.5f) * kCell};
}

int FloorRoute::nearestOpen(ef::Vec3 p) const {
    const int pi = static_cast<int>(std::floor((p.x - minX_) / kCell));
    const int pj = static_cast<int>(std::floor((p.z - minZ_) / kCell));
    int found = -1;
    float best = std::numeric_limits<float>::max();
    // Rings of growing radius; the first ring with an open cell holds the nearest one (to within a cell).
    // Each ring is read row by row, so that of two cells as near the first in that order wins.
    const auto consider = [&](int i, int j) {
        if (!isOpen(i, j)) return;
        const ef::Vec3 c = centre(index(i, j), p.y);
        const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
        if (d < best) {
            best = d;
            found = index(i, j);
        }
    };
    for (int radius = 0; radius < std::max(width_, depth_) && found < 0; ++radius) {
        for (int j = pj - radius; j <= pj + radius; ++j) {
            if (j == pj - radius || j == pj + radius) {
                for (int i = pi - radius; i <= pi + radius; ++i) consider(i, j);
            } else {
                consider(pi - radius, j);
                if (radius > 0) consider(pi + radius, j);
            }
        }
    }
    return found;
}

ef::Vec3 FloorRoute::nearestOpenPoint(ef::Vec3 p) const {
    if (open_.empty()) return p;
    const int cell = nearestOpen(p);
    return cell < 0 ? p : centre(cell, p.y);
}

bool FloorRoute::searchTowards(int start, int goal) const {
    if (start != searchedFrom_) {
        if (searchStamp_.empty()) {  // the one allocation, at the first route
            searchStamp_.assign(open_.size(), 0);
            cameFrom_.assign(open_.size(), -1);
            frontier_.reserve(open_.size());
        }
        if (++search_ == 0) {  // the stamps wrapped round: none may read as reached
            std::fill(searchStamp_.begin(), searchStamp_.end(), 0u);
            search_ = 1;
        }
        searchedFrom_ = start;
        frontier_.clear();
        expanded_ = 0;
        frontier_.push_back(start);
        searchStamp_[static_cast<std::size_t>(start)] = search_;
        cameFrom_[static_cast<std::size_t>(start)] = start;
    }
    while (!reached(goal) && expanded_ < frontier_.size()) {
        const int at = frontier_[expanded_++];
        // The allowed steps, lowest bit (the first step of kSteps) first.
        for (unsigned moves = moves_[static_cast<std::size_t>(at)]; moves != 0; moves &= moves - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(moves));
            const int next = at + offsets_[k];
            if (reached(next)) continue;
            searchStamp_[static_cast<std::size_t>(next)] = search_;
            cameFrom_[static_cast<std::size_t>(next)] = at;
            frontier_.push_back(next);
        }
    }
    return reached(goal);
}

ef::Vec3 FloorRoute::nextWaypoint(ef::Vec3 from, ef::Vec3 to) const {
    if (open_.empty()) return to;
    const int start = nearestOpen(from);
    const int goal = nearestOpen(to);
    if (start < 0 || goal < 0) return to;
    if (!searchTowards(start, goal)) return to;
    if (goal == start) return centre(goal, to.y);
    // Walk back from the goal, keeping the last kLookAhead cells: the next ones from here. Steer at the
    // farthest of them that is in a straight, open line from here (a bend round a corner is taken cell by
    // cell).
    std::array<int, kLookAhead> next{};
    int steps = 0;
    for (int at = goal; at != start; at = cameFrom_[static_cast<std::size_t>(at)]) {
        next[static_cast<std::size_t>(steps % kLookAhead)] = at;
        ++steps;
    }
    const auto stepsAhead = [&](int k) {  // the k-th cell from here along the route, k = 1 the first
        return next[static_cast<std::size_t>((steps - k) % kLookAhead)];
    };
    for (int k = std::min(kLookAhead, steps); k > 1; --k) {
        const ef::Vec3 cell = centre(stepsAhead(k), to.y);
        if (clearLine(from, cell)) return cell;
    }
    return centre(stepsAhead(1), to.y);
}

bool FloorRoute::clearLine(ef::Vec3 from, ef::Vec3 to) const {
    const float length = glm::distance(ef::Vec2(from.x, from.z), ef::Vec2(to.x, to.z));
    const int samples = static_cast<int>(std::ceil(length / (kCell * 0.5f)));
    for (int n = 0; n <= samples; ++n) {
        const ef::Vec3 p =
            from + (to - from) * (samples == 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(samples));
        const int i = static_cast<int>(std::floor((p.x - minX_) / kCell));
        const int j = static_cast<int>(std::floor((p.z - minZ_) / kCell));
        if (!isOpen(i, j) && n > 0) return false;  // the start may lie in a closed cell: it is where we stand
    }
    return true;
}

}  // namespace edgefall::bot
