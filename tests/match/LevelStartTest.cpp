// The level start: saved progress read in, the level report, the environment and its navigation mesh, the
// level titles and the three-level progress segment.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "state/PrefKeys.h"
#include "tests/match/LevelFixture.h"
#include "tests/services/RecordingAnalytics.h"

namespace {

// Starts a level from values put in the preference store, then checks what the start leaves in the
// level flow, the scene objects, the store and the log. Each test builds its own LevelFixture,
// sets the keys it needs and only then calls start(), because the start is what reads them. Tests
// that watch events or warnings create their recorder before that call as well.
TEST(LevelStart, SegmentLabelsFillAndMarkersFollowTheLevel) {
    struct Case {
        int level;
        const char* title;
        int numbers[3];
        float fill;
        int markers;  // finished markers, from the first
    };
    // Fill and markers follow the remainder of the level divided by 3: level 7 leaves 1, so half
    // the bar and one finished marker. The numbers are not plain blocks of three: level 3 expects
    // 3, 4, 5 but level 4 expects 4, 5, 6.
    const Case cases[] = {
        {0, "Level 1", {1, 2, 3}, 0.0f, 0},
        {1, "Level 2", {1, 2, 3}, 0.5f, 1},
        {2, "Level 3", {1, 2, 3}, 1.0f, 2},
        {3, "Level 4", {3, 4, 5}, 0.0f, 0},
        {4, "Level 5", {4, 5, 6}, 0.5f, 1},
        {5, "Level 6", {4, 5, 6}, 1.0f, 2},
        {6, "Level 7", {6, 7, 8}, 0.0f, 0},
        {7, "Level 8", {7, 8, 9}, 0.5f, 1},
        // A store at the limit: the title counts on past it, the segment's numbers stay at it rather than
        // wrap (2147483647 = 3 x 715827882 + 1).
        {INT_MAX, "Level 2147483648", {INT_MAX, INT_MAX, INT_MAX}, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelNumber " + std::to_string(c.level));
        // A new fixture for each row keeps the sprites and fill of one level from satisfying the
        // checks of the next.
        LevelFixture level;
        level.store.setInt(prefkeys::LevelNumber, c.level);
        level.start();
        for (const auto& title : level.play->Txt_LevelIndicator) EXPECT_EQ(title->text, c.title);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(level.play->PlayerLevelIndicator[i]->text, std::to_string(c.numbers[i]));
        EXPECT_FLOAT_EQ(level.progress->fillAmount(), c.fill);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(level.play->LevelRounds[i]->sprite, i < c.markers ? level.doneMarker : level.openMarker)
                << "marker " << i;
        }
    }
}

TEST(LevelStart, ReadsProgressResetsTheRoundAndReportsTheZeroBasedLevel) {
    LevelFixture level;
    RecordingAnalytics analytics(level.world);
    // A nonzero value here makes the later check for 0 prove that the start writes the key back.
    level.store.setInt(prefkeys::RoundNumber, 1);  // left over from a level that was not finished
    level.store.setInt(prefkeys::LevelNumber, 12);
    level.store.setInt(prefkeys::TotalCoins, 340);
    level.store.setInt(prefkeys::MaterialNumber, 3);
    level.store.setInt(prefkeys::EnvironmentNumber, 2);
    level.start();

    EXPECT_EQ(level.store.getInt(prefkeys::RoundNumber), 0);
    EXPECT_EQ(level.play->RoundNumber, 0);
    EXPECT_EQ(level.play->LevelNumber, 12);
    EXPECT_EQ(level.play->TotalCoins, 340);
    EXPECT_EQ(level.play->MaterialNumber, 3);
    EXPECT_EQ(level.play->EnvironmentNumber, 2);
    // Stops the test here when nothing was recorded, since the next line indexes the first event.
    ASSERT_EQ(analytics.events.size(), 1u);
    // The event carries the stored 12, although the title for that level counts from one.
    EXPECT_EQ(analytics.events[0], (ef::AnalyticsEvent{"level_start", {{"level", 12}}}));
}

TEST(LevelStart, ShowsOnlyTheChosenEnvironmentAndBuildsItsNavigationMesh) {
    LevelFixture level;
    level.store.setInt(prefkeys::EnvironmentNumber, 1);
    level.start();
    for (int e = 0; e < 3; ++e)
        EXPECT_EQ(level.play->Environments[e]->activeSelf(), e == 1) << "environment " << e;
    EXPECT_TRUE(level.navmesh->enabled());
    EXPECT_EQ(level.navmesh->root.get(), level.play->Environments[1].get());
}

TEST(LevelStart, MultiplesOfTheCyclePlayAsTheFirstEnvironmentInMemoryOnly) {
    // With 46 environments, index 45 exists, so showing environment 0 comes from the cycle and not
    // from a missing entry.
    LevelFixture level(46, std::vector<int>(92, 0));
    level.store.setInt(prefkeys::EnvironmentNumber, 45);
    level.start();
    EXPECT_EQ(level.play->EnvironmentNumber, 0);
    EXPECT_TRUE(level.play->Environments[0]->activeSelf());
    EXPECT_FALSE(level.play->Environments[45]->activeSelf());
    // The stored number must keep counting; only the copy in the level flow wraps to 0.
    EXPECT_EQ(level.store.getInt(prefkeys::EnvironmentNumber), 45);
}

TEST(LevelStart, MissingSceneEntriesEndQuietlyWithAWarning) {
    ef::LogCapture log;
    LevelFixture level(1);
    level.store.setInt(prefkeys::EnvironmentNumber, 7);  // beyond what the scene holds
    level.start();
    EXPECT_TRUE(log.contains("no entry 7 in Environments"));
    // Each environment has two spawn groups, one per round, so environment 7 in round 0 asks for 7
    // x 2 + 0 = 14.
    EXPECT_TRUE(log.contains("no spawn group 14"));
    EXPECT_TRUE(level.play->listEnemy.empty());
    EXPECT_EQ(level.play->ZoneTotalPlayer, 0);
    EXPECT_EQ(level.play->ZoneDeadPlayer, 0);
}

TEST(LevelStart, HighScoreIsBackedByTheStore) {
    LevelFixture level;
    level.start();
    EXPECT_EQ(level.play->highScore(), 0);
    level.play->setHighScore(77);
    // Read straight from the store, so a setter that only kept the score in memory would fail.
    EXPECT_EQ(level.store.getInt(prefkeys::HighScore), 77);
    EXPECT_EQ(level.play->highScore(), 77);
}

TEST(LevelStart, InstanceIsTheCreatedLevelFlow) {
    LevelFixture level;
    EXPECT_NE(GamePlay::Instance(level.world), level.play) << "not created while inactive";
    level.start();
    EXPECT_EQ(GamePlay::Instance(level.world), level.play);
}

}  // namespace
