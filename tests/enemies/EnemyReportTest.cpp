// The enemies' section of the runner's state report.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/GameReporters.h"
#include "app/StateReport.h"
#include "tests/enemies/EnemyArena.h"

// Spawns a runner and a gun enemy, knocks the second, and checks that the report's live list gives
// each one's flags, skin number, agent state and position, in spawn order.
TEST(EnemyReport, EachLiveEnemyWithItsStateKindAndSkin) {
    enemytest::EnemyArena arena;
    arena.spawn({5.0f, 0.0f, 0.0f}, {.runner = true}, 2);
    Enemy& knocked = arena.spawn({-5.0f, 0.0f, 0.0f}, {.gun = true}, 4);
    arena.world.step();
    // Hit after the only step, so the report must show the knock at once, before another frame has
    // run.
    knocked.HitByTraps(knocked.entity());

    edgefall::StateReport report;
    edgefall::addGameReporters(report);
    const nlohmann::json live = report.snapshot(arena.world)["enemies"]["live"];
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]["isRunninggEnemy"], true);
    EXPECT_EQ(live[0]["isEnemyWithGun"], false);
    EXPECT_EQ(live[0]["MaterialNumber"], 2);
    EXPECT_EQ(live[0]["fall"], false);
    EXPECT_EQ(live[0]["agentEnabled"], true);
    EXPECT_EQ(live[0]["onNavMesh"], true);
    EXPECT_EQ(live[1]["isEnemyWithGun"], true);
    EXPECT_EQ(live[1]["fall"], true);
    EXPECT_EQ(live[1]["agentEnabled"], false);
    EXPECT_NEAR(live[1]["position"][0].get<double>(), knocked.transform().position().x, 1e-6);
}
