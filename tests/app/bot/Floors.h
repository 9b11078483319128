#pragma once
// Small floors of the shapes the levels have, for the bot's geometry tests.

#include "app/bot/Arena.h"

namespace eftest::floors {

using edgefall::bot::Arena;
using edgefall::bot::FloorPiece;

inline const Arena kArena{{FloorPiece{{0, 0}, {10, 5}, 0}}, 0.0f, {}};

// Two 10 m squares joined by a 3 m wide bridge along z (the layout of a level), and the same with the
// bridge replaced by two 2 m bridges 4 m apart.
inline Arena joinedZones() {
    return Arena{
        {FloorPiece{{0, 0}, {5, 5}, 0}, FloorPiece{{0, 9}, {1.5f, 4.5f}, 0}, FloorPiece{{0, 18}, {5, 5}, 0}},
        0.0f,
        {}};
}

inline Arena twinBridges() {
    return Arena{{FloorPiece{{0, 0}, {5, 5}, 0}, FloorPiece{{-2, 9}, {1, 4.5f}, 0},
                  FloorPiece{{2, 9}, {1, 4.5f}, 0}, FloorPiece{{0, 18}, {5, 5}, 0}},
                 0.0f,
                 {}};
}

// The first of them with a pillar straight between the start and the bridge.
inline Arena pillarInTheWay() {
    Arena floor = joinedZones();
    floor.obstacles.push_back(FloorPiece{{0, 2.5f}, {1.5f, 0.75f}, 0});
    return floor;
}

}  // namespace eftest::floors
