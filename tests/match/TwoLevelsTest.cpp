// Two worlds in one process, each playing a level of the shipped level scene from its own store, frame by
// frame in turn: each world's level flow, game manager and outside SDKs are its own, and each level is won,
// reported and saved in its own world.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "app/ComponentTypes.h"
#include "app/bot/LevelBot.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/sdk/OutsideSdks.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"
#include "tests/services/RecordingAnalytics.h"
#include "tests/support/ShippedScenes.h"

namespace {

// One complete world with its own registry, store, analytics recorder and bot, ready for its level
// scene to be loaded.
struct PlayedLevel {
    explicit PlayedLevel(int level) : level(level) {
        edgefall::registerAllComponentTypes(registry);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, eftest::kShippedData));
        auto& prefs = world.module<ef::PrefStore>();
        // Both numbers must be stored before the scene loads, because the level start takes its
        // level and environment from them.
        prefs.setInt(prefkeys::LevelNumber, level);
        prefs.setInt(prefkeys::EnvironmentNumber, level);
    }

    // Declaration order matters: the registry is built before the world and outlives it, while the
    // recorder is given the world and so is built after it and destroyed before it.
    int level;
    ef::ComponentRegistry registry;
    ef::World world;
    RecordingAnalytics analytics{world};
    edgefall::bot::LevelBot bot{1, nullptr};
};

TEST(TwoLevels, PlaySideBySideWithoutSeeingEachOther) {
    ef::LogCapture quiet;  // two level starts and ends
    // Levels 0 and 3 differ so that a value leaking between worlds shows up as a wrong number. The
    // pointers keep each world at a fixed address.
    std::array<std::unique_ptr<PlayedLevel>, 2> levels = {std::make_unique<PlayedLevel>(0),
                                                          std::make_unique<PlayedLevel>(3)};
    // Both scenes are loaded before either world takes a step, so each level starts while the
    // other one already exists.
    for (auto& played : levels) ASSERT_TRUE(played->world.loadSceneNow("1"));
    for (auto& played : levels) played->world.step();  // both level starts, one after the other

    for (auto& played : levels) {
        GamePlay* play = GamePlay::Instance(played->world);
        GameManager* manager = GameManager::Instance(played->world);
        ASSERT_NE(play, nullptr);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(&play->world(), &played->world);
        EXPECT_EQ(&manager->world(), &played->world);
        EXPECT_EQ(play->LevelNumber, played->level);
        EXPECT_EQ(play->EnvironmentNumber, played->level);
        EXPECT_FALSE(play->listEnemy.empty());
        for (const auto& enemy : play->listEnemy) EXPECT_EQ(&enemy->world(), &played->world);
    }
    EXPECT_NE(GamePlay::Instance(levels[0]->world), GamePlay::Instance(levels[1]->world));

    // 36000 frames at 60 a second. A level that never ends leaves the loop here and fails the
    // finished() check below instead of hanging the run.
    constexpr int kFrameLimit = 60 * 600;  // ten simulated minutes each
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        bool allFinished = true;
        for (auto& played : levels) {
            // A finished world is no longer stepped, so its results stay as they were while the
            // other level plays on.
            if (played->bot.finished(played->world)) continue;
            allFinished = false;
            // The bot fills in the input for the coming frame, so it has to act before the step
            // that uses it.
            played->bot.drive(played->world, played->world.input().next());
            played->world.step();
        }
        if (allFinished) break;
    }

    for (auto& played : levels) {
        SCOPED_TRACE(played->level);
        ASSERT_TRUE(played->bot.finished(played->world));
        ASSERT_EQ(played->bot.outcomes().size(), 1u);
        const edgefall::bot::LevelOutcome& outcome = played->bot.outcomes().front();
        EXPECT_EQ(outcome.level, played->level);
        EXPECT_TRUE(outcome.won);
        EXPECT_GT(outcome.knockouts, 0);
        // Winning stores the following level: 1 in the first world and 4 in the second. One shared
        // store could not hold both.
        EXPECT_EQ(played->world.module<ef::PrefStore>().getInt(prefkeys::LevelNumber, 0), played->level + 1);
        EXPECT_TRUE(ef::OutsideSdks::of(played->world).social().isInitialised());
        std::vector<std::string> reports;
        for (const ef::AnalyticsEvent& event : played->analytics.events) {
            // Other events are skipped. For these two the first parameter must be a 32-bit
            // integer, since std::get throws on any other type.
            if (event.name != "level_start" && event.name != "level_finish") continue;
            reports.push_back(event.name + " " +
                              std::to_string(std::get<std::int32_t>(event.parameters.at(0).second)));
        }
        const std::string level = std::to_string(played->level);
        // Comparing the whole list also checks the order and rules out repeated reports or reports
        // from the other world.
        EXPECT_EQ(reports, (std::vector<std::string>{"level_start " + level, "level_finish " + level}));
    }
}

}  // namespace
