// The bot's push geometry: the nearest edge, stick deflections the player can walk with, lining up.

#include <gtest/gtest.h>

#include "app/bot/LevelBot.h"
#include "app/bot/PushPlanner.h"

namespace {

using edgefall::bot::Arena;
using ef::Vec3;

const Arena kArena{{-10, 0, -5}, {10, 0, 5}};

TEST(PushPlanner, OutwardIsTowardsTheNearestSide) {
    struct Case {
        Vec3 at, out;
    };
    const Case cases[] = {
        {{9, 0, 0}, {1, 0, 0}}, {{-8, 0, 1}, {-1, 0, 0}}, {{0, 0, 4}, {0, 0, 1}}, {{2, 0, -3}, {0, 0, -1}},
    };
    for (const Case& c : cases) EXPECT_EQ(edgefall::bot::outwardDirection(kArena, c.at), c.out) << c.at.x;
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

TEST(BotLines, OneJsonLinePerLevelAndASummary) {
    edgefall::bot::LevelOutcome won{3, 3, true, 100.0f, 3.0f, 12, 18, 41.5};
    EXPECT_EQ(edgefall::bot::outcomeLine(won),
              "{\"level\":3,\"environment\":3,\"result\":\"win\",\"percent\":100,\"rating\":3,\"coins\":12,"
              "\"knockouts\":18,\"sim_seconds\":41.5}");
    edgefall::bot::LevelOutcome lost{4, 4, false, 70.0f, 0.0f, 0, 7, 20.0};
    EXPECT_EQ(edgefall::bot::summaryLine({won, lost}),
              "{\"summary\":true,\"levels\":2,\"wins\":1,\"losses\":1,\"lost_levels\":[4],\"knockouts\":25,"
              "\"coins\":12,\"sim_seconds\":61.5}");
}

}  // namespace
