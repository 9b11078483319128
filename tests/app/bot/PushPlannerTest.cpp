// The bot's push planning: the nearest edge, stick deflections the player can walk with, lining up and
// staying on the floor.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/bot/PushPlanner.h"
#include "tests/app/bot/Floors.h"

namespace {

using edgefall::bot::Arena;
using edgefall::bot::FloorPiece;
using ef::Vec3;
using eftest::floors::joinedZones;
using eftest::floors::kArena;

TEST(PushPlanner, OutwardIsTowardsTheNearestSide) {
    struct Case {
        Vec3 at, out;
    };
    const Case cases[] = {
        {{9, 0, 0}, {1, 0, 0}},
        {{-8, 0, 1}, {-1, 0, 0}},
        {{0, 0, 4}, {0, 0, 1}},
        {{2, 0, -3}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        const Vec3 out = edgefall::bot::outwardDirection(kArena, c.at);
        EXPECT_LT(glm::distance(out, c.out), 1e-5f) << c.at.x << " gave " << out.x << ", " << out.z;
    }
}

TEST(PushPlanner, WalksAreTurnedAwayFromTheEdge) {
    const Arena floor = joinedZones();
    // Heading straight off the side of the bridge: turned along it.
    const ef::Vec2 axes = edgefall::bot::keepOnFloor(floor, {0.6f, 0, 9}, {1, 0.05f});
    EXPECT_LT(axes.x, 0.5f);
    EXPECT_TRUE(floor.contains(Vec3(0.6f, 0, 9) + Vec3(axes.x, 0, axes.y), 0.0f));
    // Well inside: left alone.
    EXPECT_EQ(edgefall::bot::keepOnFloor(floor, {0, 0, 0}, {0.3f, 0.9f}), ef::Vec2(0.3f, 0.9f));
}

TEST(PushPlanner, SteeringAlwaysKeepsAForwardDeflectionAndStopsOnArrival) {
    const ef::Vec2 sideways = edgefall::bot::steerToward({0, 0, 0}, {5, 0, 0});
    EXPECT_GT(sideways.x, 0.9f);
    EXPECT_NE(sideways.y, 0.0f);  // the player moves only with a forward deflection
    const ef::Vec2 back = edgefall::bot::steerToward({0, 0, 0}, {0, 0, -5});
    EXPECT_FLOAT_EQ(back.y, -1.0f);
    EXPECT_EQ(edgefall::bot::steerToward({0, 0, 0}, {0.01f, 0, 0}), ef::Vec2(0.0f));
    const ef::Vec2 near = edgefall::bot::steerToward({0, 0, 0}, {0, 0, 0.2f});
    EXPECT_LT(near.y, 1.0f);  // eases off close to the target
}

TEST(PushPlanner, LinesUpBehindTheEnemyAndStrikesOnlyFacingOut) {
    const Vec3 enemy{0, 0, 3};  // nearest side: +z
    // Far on the arena side: walk to the stand-off point, no strike.
    auto far = edgefall::bot::pushEnemy({0, 0, -4}, {0, 0, 1}, enemy, kArena);
    EXPECT_FALSE(far.strike);
    EXPECT_GT(far.axes.y, 0.9f);
    // Behind, close and facing out: strike.
    auto ready = edgefall::bot::pushEnemy({0, 0, 1.8f}, {0, 0, 1}, enemy, kArena);
    EXPECT_TRUE(ready.strike);
    // Behind and close but facing back into the arena: no strike yet.
    auto turned = edgefall::bot::pushEnemy({0, 0, 1.8f}, {0, 0, -1}, enemy, kArena);
    EXPECT_FALSE(turned.strike);
    // On the edge side of the enemy: swing round it rather than push it inwards.
    auto wrong = edgefall::bot::pushEnemy({0, 0, 4.2f}, {0, 0, -1}, enemy, kArena);
    EXPECT_FALSE(wrong.strike);
    EXPECT_GT(std::abs(wrong.axes.x), 0.5f);
}

}  // namespace
