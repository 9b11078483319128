#include "app/bot/Arena.h"

#include <algorithm>
#include <cmath>

namespace edgefall::bot {

namespace {

bool onPiece(const FloorPiece& piece, ef::Vec3 p) {
    const float turn = glm::radians(piece.yaw);
    const float dx = p.x - piece.centre.x;
    const float dz = p.z - piece.centre.y;
    // Into the slab's own axes (a yaw turns +z towards +x).
    const float localX = dx * std::cos(turn) - dz * std::sin(turn);
    const float localZ = dx * std::sin(turn) + dz * std::cos(turn);
    return std::fabs(localX) <= piece.halfExtents.x && std::fabs(localZ) <= piece.halfExtents.y;
}

bool onSomePiece(const std::vector<FloorPiece>& pieces, ef::Vec3 p) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const FloorPiece& piece) { return onPiece(piece, p); });
}

}  // namespace

bool Arena::contains(ef::Vec3 p, float inset) const {
    if (!onSomePiece(pieces, p)) return false;
    for (FloorPiece obstacle : obstacles) {
        obstacle.halfExtents += ef::Vec2(std::max(inset, 0.0f));
        if (onPiece(obstacle, p)) return false;
    }
    if (inset <= 0.0f) return true;
    // The slabs overlap where they join, so the inset is kept from the union's edge: eight points round p.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        if (!onSomePiece(pieces, p + ef::Vec3(std::sin(a), 0.0f, std::cos(a)) * inset)) return false;
    }
    return true;
}

float Arena::distanceToEdge(ef::Vec3 p, ef::Vec3 direction, float limit) const {
    constexpr float kStep = 0.25f;  // metres
    float travelled = 0.0f;
    while (travelled < limit && contains(p + direction * travelled)) travelled += kStep;
    return travelled;
}

}  // namespace edgefall::bot
