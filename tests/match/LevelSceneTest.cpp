// The level scene as shipped: a fresh store starts level 0 in environment 0 with that environment's
// round-0 wave, and the player entering the next-round trigger of a full-wave level spawns round 1 with its
// big enemies.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "app/ComponentTypes.h"
#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "state/PrefKeys.h"
#include "tests/support/ShippedScenes.h"

namespace {

using LevelScene = eftest::ShippedScenesTest;

// Loads the shipped level scene into a world and runs one frame, in which GamePlay reads the
// stored progress, picks the environment and spawns its wave; the tests then compare the running
// level with the scene's own lists. Progress therefore has to be in the store before the scene is
// loaded. The wave sizes are read from the spawn groups, where environment E uses group 2E for
// round 0 and 2E + 1 for round 1.
TEST_F(LevelScene, FreshStoreStartsLevelZeroWithTheFirstEnvironmentsWave) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    world.step();
    GamePlay* play = GamePlay::Instance(world);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->LevelNumber, 0);
    EXPECT_EQ(play->EnvironmentNumber, 0);
    EXPECT_EQ(play->RoundNumber, 0);
    const int groupSize = play->SpawnPoint.at(0)->childCount();
    EXPECT_GT(groupSize, 0);
    EXPECT_EQ(static_cast<int>(play->listEnemy.size()), groupSize);
    EXPECT_EQ(play->ZoneTotalPlayer, groupSize);
    ASSERT_TRUE(GameManager::Instance(world));
    // A group of 9, for example, gives a half of 4 and a meter value of 0.25.
    const int halfGroup = groupSize / 2;  // rounded down, as the meter counts
    EXPECT_FLOAT_EQ(GameManager::Instance(world)->val, 1.0f / static_cast<float>(halfGroup));
    // The label counts from one while LevelNumber counts from zero.
    EXPECT_EQ(play->Txt_LevelIndicator.at(0)->text, "Level 1");
    EXPECT_TRUE(play->Environments.at(0)->activeSelf());
    EXPECT_FALSE(play->Environments.at(1)->activeSelf());
}

TEST_F(LevelScene, AStoredEnvironmentOutsideTheCycleIsDamageAndPlaysTheFirstEnvironment) {
    // Multiples of 45 wrap to the first environment and are kept; any other number outside 0..44 had
    // a level without arena or enemies that never ended.
    const struct {
        int stored;
        // The number in the store after the start, which can differ from the one played: 90 is 2 *
        // 45 and stays stored while environment 0 is played. 46 is not wrapped to 1 but replaced
        // by 0.
        int kept;
    } cases[] = {{-1, 0}, {46, 0}, {100, 0}, {INT_MAX, 0}, {INT_MIN, 0}, {90, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs its own world, because the number is read at the level start; hooks and
        // scene files are registered before the load that relies on them.
        ef::World level;
        edgefall::registerAllStateHooks(level.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(level, std::make_shared<ef::SceneLibrary>(registry, eftest::kShippedData));
        ef::PrefStore& store = level.module<ef::PrefStore>();
        store.setInt(prefkeys::EnvironmentNumber, c.stored);
        ef::LogCapture log;
        ASSERT_TRUE(level.loadSceneNow("1"));
        level.step();
        GamePlay& play = *GamePlay::Instance(level);
        EXPECT_EQ(play.EnvironmentNumber, 0);
        EXPECT_TRUE(play.Environments.at(0)->activeSelf()) << "the arena is there";
        EXPECT_FALSE(play.listEnemy.empty()) << "and its enemies";
        EXPECT_EQ(store.getInt(prefkeys::EnvironmentNumber), c.kept);
        // A replaced number is logged once; a kept one passes silently.
        EXPECT_EQ(log.count("is no environment"), c.kept == c.stored ? 0 : 1);
        EXPECT_EQ(log.count("no entry"), 0);
    }
}

TEST_F(LevelScene, PlayerEnteringTheNextRoundTriggerSpawnsRoundOneWithBigEnemies) {
    constexpr int kEnvironment = eftest::kFirstFullWaveLevel;
    world.module<ef::PrefStore>().setInt(prefkeys::EnvironmentNumber, kEnvironment);
    ASSERT_TRUE(world.loadSceneNow("1"));
    world.step();
    GamePlay& play = *GamePlay::Instance(world);
    ef::Entity* trigger = play.Environments.at(kEnvironment)->findChild("NextRound");
    ASSERT_NE(trigger, nullptr);
    const int roundOne = play.SpawnPoint.at(2 * kEnvironment + 1)->childCount();
    // The big enemies are children 25 and 27, so a smaller group would not contain both.
    ASSERT_GE(roundOne, 28);

    play.player->transform().setPosition(trigger->transform().position() - ef::Vec3(0.0f, 1.0f, 0.0f));
    world.stepFrames(3);  // physics steps report the trigger entry

    EXPECT_EQ(play.RoundNumber, 1);
    // Has to stop the test on a mismatch, since the loop below indexes the list up to this size.
    ASSERT_EQ(static_cast<int>(play.listEnemy.size()), roundOne);
    for (int i = 0; i < roundOne; ++i) {
        const Enemy* enemy = play.listEnemy[static_cast<std::size_t>(i)]->getComponent<Enemy>();
        ASSERT_NE(enemy, nullptr);
        // The list keeps the order of the group's children, so the index identifies the spawn
        // spot.
        EXPECT_EQ(enemy->isEnemyEnemy, i == 25 || i == 27) << "child " << i;
    }
}

}  // namespace
