// Enemy waves: the environment's skin, special enemies from level 6 on, big enemies in round 1, the
// wave counters, the player's start pose, the round switch and the fever meter's step.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "match/NextRound.h"
#include "platform/physics/BoxCollider.h"
#include "state/PrefKeys.h"
#include "tests/match/LevelFixture.h"
#include "tests/support/ShippedScenes.h"

namespace {

using ShippedLevel = eftest::ShippedScenesTest;

TEST_F(ShippedLevel, EnvironmentMaterialTable) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    const GamePlay* play = GamePlay::Instance(world);
    ASSERT_TRUE(play);
    // The table is copied before it is extended, and the loop runs through 45 inclusive, so
    // kEnemySkins has to hold exactly 45 entries for the added 4 to land at index 45.
    std::vector<int> expected = kEnemySkins;
    expected.push_back(4);  // environment 45 plays as 0
    for (int e = 0; e <= 45; ++e)
        EXPECT_EQ(play->enemyMaterialFor(e), expected[static_cast<std::size_t>(e)]) << "environment " << e;
    // -1 and 46 are the nearest values outside the range 0 to 45. Anything out there has to fall
    // back to material 0 rather than index past the table.
    for (int e : {-1, 46, 90, 1000}) EXPECT_EQ(play->enemyMaterialFor(e), 0) << "environment " << e;
}

TEST(EnemyWaves, EveryEnemyOfTheWaveGetsTheEnvironmentMaterialAndItsIndexAsName) {
    // Each environment owns two spawn groups, one per round, so 45 environments need 90 groups.
    // Environment 44 in round 0 therefore draws from group 2 × 44 = 88, which the z coordinate
    // below confirms.
    LevelFixture level(45, std::vector<int>(90, 3));
    level.store.setInt(prefkeys::EnvironmentNumber, 44);
    level.start();
    ASSERT_EQ(level.play->listEnemy.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ef::Entity& enemy = *level.play->listEnemy[i];
        EXPECT_EQ(enemy.name(), std::to_string(i));
        EXPECT_EQ(enemy.getComponent<Enemy>()->MaterialNumber, 1);
        // Spawn group 88, child i sits at (i, 0, 88).
        EXPECT_EQ(enemy.transform().position(), ef::Vec3(static_cast<float>(i), 0.0f, 88.0f));
    }
}

TEST(EnemyWaves, SpecialEnemiesFromLevelSixAtTheEvenChildrenUpToEight) {
    struct Case {
        int level;
        bool runners;  // the special ones are runners (else gun enemies)
        bool any;      // special enemies at all
    };
    // Level 5 is the last level without special enemies, so its `runners` value plays no part.
    // Levels 6 and 12 give runners and level 7 gives gun enemies, which covers both kinds past the
    // threshold.
    const Case cases[] = {{5, false, false}, {6, true, true}, {7, false, true}, {12, true, true}};
    // The wave has ten children, 0 to 9. Child 9 is the one past the upper limit, and it has to
    // stay ordinary like the odd ones before it.
    const std::set<std::size_t> special = {0, 2, 4, 6, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelNumber " + std::to_string(c.level));
        LevelFixture level(1, {10, 4});
        level.store.setInt(prefkeys::LevelNumber, c.level);
        level.start();
        const auto wave = level.wave();
        ASSERT_EQ(wave.size(), 10u);
        for (std::size_t i = 0; i < wave.size(); ++i) {
            // Both flags are compared for every child, so a special enemy of the wrong kind fails
            // as surely as a missing one.
            const bool marked = c.any && special.contains(i);
            const Enemy& enemy = *wave[i];
            EXPECT_EQ(enemy.isRunninggEnemy, marked && c.runners) << "child " << i;
            EXPECT_EQ(enemy.isEnemyWithGun, marked && !c.runners) << "child " << i;
            EXPECT_FALSE(enemy.isEnemyEnemy) << "child " << i;
            const ef::Vec3 scale = enemy.entity().transform().localScale();
            EXPECT_EQ(scale, ef::Vec3(marked ? 1.2f : 1.0f)) << "child " << i;
        }
    }
}

// Children 0 to 8 hold five even indices (0, 2, 4, 6, 8) and four odd ones (1, 3, 5, 7). An enemy
// with mixed traits, such as a runner of normal size, enters neither count, so the sums would fall
// short of nine.
TEST(EnemyWaves, NineChildrenAtLevelSixGiveFiveEnlargedRunnersAndFourOrdinary) {
    LevelFixture level(1, {9, 4});
    level.store.setInt(prefkeys::LevelNumber, 6);
    level.start();
    int runners = 0;
    int ordinary = 0;
    for (const Enemy* enemy : level.wave()) {
        const bool enlarged = enemy->entity().transform().localScale() == ef::Vec3(1.2f);
        if (enemy->isRunninggEnemy && enlarged) ++runners;
        if (!enemy->isRunninggEnemy && !enemy->isEnemyWithGun && !enlarged) ++ordinary;
    }
    EXPECT_EQ(runners, 5);
    EXPECT_EQ(ordinary, 4);
}

TEST(EnemyWaves, BigEnemiesOnlyInRoundOneAtChildrenTwentyFiveAndTwentySeven) {
    // 28 children make 27 the last index, so both big positions exist in either round and round 0
    // has the chance to get them wrong.
    LevelFixture level(1, {28, 28});
    level.store.setInt(prefkeys::LevelNumber, 6);
    level.start();
    for (const Enemy* enemy : level.wave())
        EXPECT_FALSE(enemy->isEnemyEnemy) << "round 0: " << enemy->entity().name();

    // No trigger is involved here, so the test stores the round itself before it asks for spawn
    // group 1.
    level.store.setInt(prefkeys::RoundNumber, 1);
    level.play->GenerateEnemyy(1, true);
    const auto wave = level.wave();
    // 28 and not 56: the new wave replaces the one of round 0 instead of joining it.
    ASSERT_EQ(wave.size(), 28u);
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const bool big = i == 25 || i == 27;
        EXPECT_EQ(wave[i]->isEnemyEnemy, big) << "child " << i;
        EXPECT_EQ(wave[i]->entity().name(), std::to_string(i));
        if (big) {
            // At level 6 the special enemies are enlarged to 1.2 and run. A big enemy takes
            // neither trait, but it still wears the environment's material.
            EXPECT_EQ(wave[i]->entity().transform().localScale(), ef::Vec3(1.0f));
            EXPECT_FALSE(wave[i]->isRunninggEnemy || wave[i]->isEnemyWithGun);
            EXPECT_EQ(wave[i]->MaterialNumber, level.play->enemyMaterialFor(0));
        }
    }
}

TEST(EnemyWaves, AWaveWithoutItsTemplateIsRefusedWholeWithAWarning) {
    ef::LogCapture log;
    // 26 children are the smallest group that needs the big template, because child 25 is the last
    // one. The first 25 could be spawned without it, so the unchanged counts below show that
    // nothing was spawned before the refusal.
    LevelFixture level(1, {3, 26});
    level.start();
    level.play->_bigenemy = nullptr;
    level.play->GenerateEnemyy(1, true);
    EXPECT_TRUE(log.contains("no enemy template in _bigenemy for spawn group 1"));
    EXPECT_EQ(level.wave().size(), 3u) << "the running wave stays";
    EXPECT_EQ(level.play->ZoneTotalPlayer, 3);
    EXPECT_EQ(level.play->ZoneDeadPlayer, 3);
}

// The round switch: the trigger on its own object, the player walking in.
struct RoundSwitch : ::testing::Test {
    // Members are initialised in the order they are declared. The level has to come first because
    // the trigger lives in its world, and both components are then added to that trigger.
    LevelFixture level{1, {5, 4}};
    ef::Entity& trigger = level.world.createEntity("NextRound");
    ef::BoxCollider& volume = trigger.addComponent<ef::BoxCollider>();
    NextRound& nextRound = trigger.addComponent<NextRound>();

    void SetUp() override {
        volume.setTrigger(true);
        level.start();
    }
    // Calls the trigger's callback directly with just the other entity filled in, so the tests
    // decide who enters and how often without relying on a physics step.
    void enter(ef::Entity& who) {
        ef::Contact contact;
        contact.other = &who;
        nextRound.onTriggerBegin(contact);
    }
};

TEST_F(RoundSwitch, PlayerEnteringReplacesTheWaveAndUncountsTheSurvivors) {
    ASSERT_EQ(level.play->ZoneTotalPlayer, 5);
    ASSERT_EQ(level.play->ZoneDeadPlayer, 5);
    // The same index is used twice because the list closes up after the first knock-out. Five
    // enemies less two leave the three survivors that the counts below subtract.
    level.knockOut(0);
    level.knockOut(0);
    level.world.step();
    const float step = level.manager->val;
    // A recognisable count, so that a reset by the round switch would show at the end.
    level.manager->NumberOfEnemey = 2;
    // A copy of the references, since the switch refills listEnemy and the old enemies could not
    // be reached through it afterwards.
    std::vector<ef::Ref<ef::Entity>> survivors = level.play->listEnemy;
    // A call that is due only in five seconds, so it is still pending when the round switches and
    // its cancellation can be seen.
    for (const auto& s : survivors) s->getComponent<Enemy>()->invoke("setact", 5.0f);

    enter(*level.player);

    EXPECT_EQ(level.store.getInt(prefkeys::RoundNumber), 1);
    EXPECT_EQ(level.play->RoundNumber, 1);
    // The three survivors are taken off and the four new enemies added: 5 - 3 + 4 = 6. The total
    // on the next line keeps counting everyone, 5 + 4 = 9.
    EXPECT_EQ(level.play->ZoneDeadPlayer, 5 + 4 - 3);
    EXPECT_EQ(level.play->ZoneTotalPlayer, 9);
    EXPECT_EQ(level.wave().size(), 4u);
    for (const auto& s : survivors) {
        // Destruction is deferred: the references still resolve right after the switch, and they
        // read empty once the next step has run.
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isDestroying());
        EXPECT_FALSE(s->getComponent<Enemy>()->isInvoking("setact")) << "scheduled calls cancelled";
    }
    EXPECT_FALSE(volume.enabled()) << "once per level";
    EXPECT_EQ(level.manager->val, step) << "the meter keeps the first wave's step";
    EXPECT_EQ(level.manager->NumberOfEnemey, 2);
    level.world.step();
    for (const auto& s : survivors) EXPECT_FALSE(s);
}

TEST_F(RoundSwitch, OthersAreIgnoredAndTheTriggerFiresOnce) {
    // An enemy walking into the volume must not use up the trigger, which the player still needs
    // afterwards.
    ef::Entity& enemy = *level.play->listEnemy[0];
    enter(enemy);
    EXPECT_EQ(level.play->RoundNumber, 0);
    EXPECT_EQ(level.play->ZoneTotalPlayer, 5);

    enter(*level.player);
    enter(*level.player);  // a second collider of the player in the same physics step
    EXPECT_EQ(level.store.getInt(prefkeys::RoundNumber), 1);
    // A second firing would add group 1 again and make the total 13.
    EXPECT_EQ(level.play->ZoneTotalPlayer, 9);
}

TEST_F(RoundSwitch, PlayerTakesTheStartPoseInRoundZeroOnly) {
    const ef::Transform& pose = level.play->PlayerPosition[0]->transform();
    EXPECT_EQ(level.player->transform().position(), pose.position());
    EXPECT_NEAR(level.player->transform().eulerAngles().y, 90.0f, 1e-3f);

    // Moved away from the start pose first, so that a second placement by the round switch would
    // be noticed.
    level.player->transform().setPosition(ef::Vec3(3.0f, 0.0f, 20.0f));
    enter(*level.player);
    EXPECT_EQ(level.player->transform().position(), ef::Vec3(3.0f, 0.0f, 20.0f));
}

TEST(FeverMeterStep, SizedFromTheFirstWave) {
    struct Case {
        int firstWave;
        float val;
        int knockOutsToFull;
    };
    // The values match one over half the wave, rounded down and at least 1. A wave of 11 gives 5
    // and so 0.2, a wave of 3 gives 1, and waves of 0 and 1 give 0, which is raised to 1 and
    // avoids a division by zero.
    const Case cases[] = {{0, 1.0f, 1}, {1, 1.0f, 1},  {2, 1.0f, 1},
                          {3, 1.0f, 1}, {10, 0.2f, 5}, {11, 0.2f, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("first wave of " + std::to_string(c.firstWave));
        LevelFixture level(1, {c.firstWave, 30});
        level.start();
        EXPECT_FLOAT_EQ(level.manager->val, c.val);
        // The meter shows val × knock-outs, clamped to 1.
        int knockOuts = 0;
        while (std::min(1.0f, level.manager->val * static_cast<float>(knockOuts)) < 1.0f) ++knockOuts;
        EXPECT_EQ(knockOuts, c.knockOutsToFull);

        // Group 1 has 30 enemies. Sized from them the step would be 1/15, so a recalculation could
        // not pass unnoticed.
        level.play->GenerateEnemyy(1, true);
        EXPECT_FLOAT_EQ(level.manager->val, c.val) << "round 1 keeps the step";
    }
}

}  // namespace
