#pragma once
// The bot's picture of the floor: the slabs a fight happens on, seen from above, and the pillars standing on
// them.

#include <vector>

#include "platform/core/Math.h"

namespace edgefall::bot {

// One walkable slab seen from above: a rectangle turned by `yaw` degrees about the vertical (metres).
struct FloorPiece {
    ef::Vec2 centre{0.0f};       // world (x, z)
    ef::Vec2 halfExtents{5.0f};  // half width along its own x, half depth along its own z
    float yaw = 0.0f;            // degrees
};

// The floor the fight happens on: the union of its slabs.
struct Arena {
    std::vector<FloorPiece> pieces;
    float height = 0.0f;                // world y of the walkable tops
    std::vector<FloorPiece> obstacles;  // footprints of blocks standing on the floor (pillars)

    // Whether (x, z) of `p` lies on some slab and off every obstacle, at least `inset` metres from their
    // edges.
    bool contains(ef::Vec3 p, float inset = 0.0f) const;
    // Metres from `p` along the horizontal unit `direction` until the floor ends (at most `limit`).
    float distanceToEdge(ef::Vec3 p, ef::Vec3 direction, float limit = 60.0f) const;
};

}  // namespace edgefall::bot
