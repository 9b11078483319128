#include "app/bot/FloorRoute.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace edgefall::bot {

namespace {

constexpr float kCell = 0.5f;      // metres
constexpr int kLookAhead = 4;      // cells along the route to steer at
constexpr int kMaxCells = 200000;  // a grid this large means the floor was read wrongly: walk straight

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
    for (int radius = 0; radius < std::max(width_, depth_) && found < 0; ++radius) {
        for (int j = pj - radius; j <= pj + radius; ++j) {
            for (int i = pi - radius; i <= pi + radius; ++i) {
                if (std::max(std::abs(i - pi), std::abs(j - pj)) != radius || !isOpen(i, j)) continue;
                const ef::Vec3 c = centre(index(i, j), p.y);
                const float d = (c.x - p.x) * (c.x - p.x) + (c.z - p.z) * (c.z - p.z);
                if (d < best) {
                    best = d;
                    found = index(i, j);
                }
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

ef::Vec3 FloorRoute::nextWaypoint(ef::Vec3 from, ef::Vec3 to) const {
    if (open_.empty()) return to;
    const int start = nearestOpen(from);
    const int goal = nearestOpen(to);
    if (start < 0 || goal < 0) return to;
    std::vector<int> cameFrom(open_.size(), -1);
    std::deque<int> frontier{start};
    cameFrom[static_cast<std::size_t>(start)] = start;
    while (!frontier.empty()) {
        const int at = frontier.front();
        frontier.pop_front();
        if (at == goal) break;
        const int i = at % width_, j = at / width_;
        for (int dj = -1; dj <= 1; ++dj) {
            for (int di = -1; di <= 1; ++di) {
                if ((di == 0 && dj == 0) || !isOpen(i + di, j + dj)) continue;
                // A diagonal step needs both of its sides open: no cutting a corner over the edge.
                if (di != 0 && dj != 0 && (!isOpen(i + di, j) || !isOpen(i, j + dj))) continue;
                const int next = index(i + di, j + dj);
                if (cameFrom[static_cast<std::size_t>(next)] >= 0) continue;
                cameFrom[static_cast<std::size_t>(next)] = at;
                frontier.push_back(next);
            }
        }
    }
    if (cameFrom[static_cast<std::size_t>(goal)] < 0) return to;
    // Walk back from the goal; steer at the farthest of the next kLookAhead cells that is in a straight,
    // open line from here (a bend round a corner is taken cell by cell).
    std::vector<int> route;
    for (int at = goal; at != start; at = cameFrom[static_cast<std::size_t>(at)]) route.push_back(at);
    if (route.empty()) return centre(goal, to.y);
    const std::size_t reach = std::min<std::size_t>(kLookAhead, route.size());
    for (std::size_t k = reach; k > 1; --k) {
        const ef::Vec3 cell = centre(route[route.size() - k], to.y);
        if (clearLine(from, cell)) return cell;
    }
    return centre(route.back(), to.y);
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
