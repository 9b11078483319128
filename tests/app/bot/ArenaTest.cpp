// The bot's floor: slabs joined into one floor, the inset kept from its edge, pillars, turned slabs, and the
// walk to the edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/bot/Arena.h"
#include "tests/app/bot/Floors.h"

namespace {

using edgefall::bot::Arena;
using edgefall::bot::FloorPiece;
using ef::Vec3;
using eftest::floors::joinedZones;
using eftest::floors::pillarInTheWay;
using eftest::floors::twinBridges;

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

// The walk to the edge steps over what is surely floor, and the inset test skips its eight points deep
// inside a slab; each must answer as looking at every point would, on joined, twin, pillared and turned
// slabs, from points on them, off them and near every edge (the walk one line at a time and the eight lines
// round a point at once).
TEST(Arena, TheShortCutsAnswerAsLookingAtEveryPointWould) {
    const auto onSome = [](const std::vector<FloorPiece>& pieces, Vec3 p, float grow) {
        return std::any_of(pieces.begin(), pieces.end(),
                           [&](const FloorPiece& s) { return s.covers(p, grow); });
    };
    const auto containsPointByPoint = [&](const Arena& floor, Vec3 p, float inset) {
        if (!onSome(floor.pieces, p, 0.0f) || onSome(floor.obstacles, p, inset)) return false;
        const auto& around = edgefall::bot::aroundUnits();
        return std::all_of(around.begin(), around.end(),
                           [&](Vec3 unit) { return onSome(floor.pieces, p + unit * inset, 0.0f); });
    };
    const auto march = [&](const Arena& floor, Vec3 p, Vec3 direction, float limit) {
        float travelled = 0.0f;
        while (travelled < limit && containsPointByPoint(floor, p + direction * travelled, 0.0f))
            travelled += 0.25f;
        return travelled;
    };
    Arena turned{{FloorPiece{{0, 0}, {6, 3}, 30}, FloorPiece{{7, 4}, {3, 3}, -15}}, 0.0f, {}};
    turned.obstacles.push_back(FloorPiece{{1, 0.5f}, {0.5f, 1.0f}, 60});
    const std::vector<Arena> floors{joinedZones(), twinBridges(), pillarInTheWay(), turned};
    int compared = 0;
    for (const Arena& floor : floors) {
        for (int column = 0; column < 52; ++column) {  // x from -7 to 11.9 m, z from -7 to 24.98 m
            for (int row = 0; row < 79; ++row) {
                const float x = -7.0f + 0.37f * static_cast<float>(column);
                const float z = -7.0f + 0.41f * static_cast<float>(row);
                const Vec3 at(x, 0.0f, z);
                for (const float inset : {0.0f, 0.6f, 2.0f}) {
                    ASSERT_EQ(floor.contains(at, inset), containsPointByPoint(floor, at, inset))
                        << "at " << x << ", " << z << " inset " << inset;
                }
                for (const float limit : {60.0f, 3.1f}) {
                    for (int i = 0; i < 16; ++i) {
                        const float a = 0.3926991f * static_cast<float>(i);  // 22.5 degrees apart
                        const Vec3 direction(std::sin(a), 0.0f, std::cos(a));
                        ASSERT_EQ(floor.distanceToEdge(at, direction, limit),
                                  march(floor, at, direction, limit))
                            << "from " << x << ", " << z << " towards " << direction.x << ", " << direction.z;
                        ++compared;
                    }
                    const std::array<float, edgefall::bot::kAroundCount> around =
                        floor.distancesToEdgeAround(at, limit);
                    for (std::size_t k = 0; k < around.size(); ++k) {
                        const Vec3 unit = edgefall::bot::aroundUnits()[k];
                        ASSERT_EQ(around[k], march(floor, at, unit, limit))
                            << "from " << x << ", " << z << " round towards " << unit.x << ", " << unit.z;
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 100000);
}

}  // namespace
