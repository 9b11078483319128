// The bot's push planning: the nearest edge, stick deflections the player can walk with, lining up and
// staying on the floor; and its report lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/bot/LevelBot.h"
#include "app/bot/PushPlanner.h"
#include "tests/app/bot/Floors.h"

#include <nlohmann/json.hpp>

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

TEST(BotLines, OneJsonLinePerLevelAndASummary) {
    edgefall::bot::LevelOutcome won{3, 3, true, 100.0f, 3.0f, 12, 18, 41.5, ""};
    EXPECT_EQ(edgefall::bot::outcomeLine(won),
              "{\"level\":3,\"environment\":3,\"result\":\"win\",\"percent\":100,\"rating\":3,\"coins\":12,"
              "\"knockouts\":18,\"sim_seconds\":41.5}");
    edgefall::bot::LevelOutcome lost{4, 4, false, 70.0f, 0.0f, 0, 7, 20.0, "fell"};
    EXPECT_EQ(edgefall::bot::outcomeLine(lost),
              "{\"level\":4,\"environment\":4,\"result\":\"lose\",\"percent\":70,\"rating\":0,\"coins\":0,"
              "\"knockouts\":7,\"sim_seconds\":20,\"reason\":\"fell\"}");
    EXPECT_EQ(edgefall::bot::summaryLine({won, lost}),
              "{\"summary\":true,\"levels\":2,\"wins\":1,\"losses\":1,\"lost_levels\":[4],\"knockouts\":25,"
              "\"coins\":12,\"sim_seconds\":61.5}");
}

TEST(BotLines, TextIsEscapedAndFiguresKeepSixDigits) {
    edgefall::bot::LevelOutcome lost{0, 0, false, 33.3333f, 1.0f / 3.0f, 0, 1, 7.25, "said \"no\"\\\n"};
    const nlohmann::json line = nlohmann::json::parse(edgefall::bot::outcomeLine(lost));
    EXPECT_EQ(line["reason"], "said \"no\"\\\n");
    EXPECT_DOUBLE_EQ(line["percent"].get<double>(), 33.3333);
    EXPECT_DOUBLE_EQ(line["rating"].get<double>(), 0.333333);
    EXPECT_DOUBLE_EQ(line["sim_seconds"].get<double>(), 7.25);
    EXPECT_EQ(edgefall::bot::summaryLine({}),
              "{\"summary\":true,\"levels\":0,\"wins\":0,\"losses\":0,"
              "\"lost_levels\":[],\"knockouts\":0,\"coins\":0,\"sim_seconds\":0}");
}

}  // namespace
