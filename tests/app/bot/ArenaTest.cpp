// The bot's floor: slabs joined into one floor, the inset kept from its edge, pillars, turned slabs.

#include <gtest/gtest.h>

#include "app/bot/Arena.h"
#include "tests/app/bot/Floors.h"

namespace {

using edgefall::bot::Arena;
using edgefall::bot::FloorPiece;
using ef::Vec3;
using eftest::floors::joinedZones;

TEST(Arena, TheFloorIsTheUnionOfItsSlabsAndTheInsetIsKeptFromTheUnionsEdge) {
    const Arena floor = joinedZones();
    struct Case {
        Vec3 at;
        float inset;
        bool on;
    };
    const Case cases[] = {
        {{0, 0, 4.9f}, 0.0f, true},  {{0, 0, 4.9f}, 0.6f, true},    // where zone and bridge meet
        {{1.2f, 0, 8}, 0.6f, false}, {{0.8f, 0, 8}, 0.6f, true},    // across the bridge
        {{3, 0, 7}, 0.0f, false},    {{0, 0, 22.9f}, 0.6f, false},  // beside the bridge, the far edge
    };
    for (const Case& c : cases) EXPECT_EQ(floor.contains(c.at, c.inset), c.on) << c.at.x << ", " << c.at.z;
    // A pillar standing on the floor is no floor, and the inset is kept from it too.
    Arena pillared = floor;
    pillared.obstacles.push_back(FloorPiece{{2, 2}, {0.75f, 0.75f}, 0});
    EXPECT_FALSE(pillared.contains({2, 0, 2}));
    EXPECT_FALSE(pillared.contains({3, 0, 2}, 0.6f));
    EXPECT_TRUE(pillared.contains({3, 0, 2}, 0.0f));
    // A slab turned 45 degrees: its corner points along +x.
    const Arena turned{{FloorPiece{{0, 0}, {2, 2}, 45}}, 0.0f, {}};
    EXPECT_TRUE(turned.contains({2.7f, 0, 0}));
    EXPECT_FALSE(turned.contains({1.9f, 0, 1.9f}));
}

}  // namespace
