// Level start and finish reports: parameters and their order, elapsed time, the flush after each report,
// the development-only log lines, and the queue file they leave behind.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/LocalTime.h"
#include "platform/app/SteadyTime.h"
#include "platform/core/Development.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/OutsideSdks.h"
#include "platform/store/DurableWriter.h"
#include "services/GameEvents.h"
#include "tests/services/RecordingAnalytics.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

// Half a minute before the hour, so even a short level crosses a minute and an hour: 59 s from
// 09:59:30 ends at 10:00:29. A time worked out from the seconds or minutes fields alone would come
// out wrong.
const ef::LocalDateTime kMorning{2026, 3, 14, 9, 59, 30};
// A quarter is exact in binary, so whole seconds added to it leave an exact difference: 5059.25 -
// 5000.25 is 59, with no rounding error that truncation could turn into 58.
constexpr double kSteadyStart = 5000.25;  // seconds on the steady clock, a fraction in

class GameEventsTest : public ::testing::Test {
protected:
    // Both clocks and the development flag are set through free functions and belong to no World,
    // so a fresh fixture does not reset them. SetUp pins the clocks and remembers the flag;
    // TearDown undoes both, also after a failed ASSERT, so that no later test inherits them.
    void SetUp() override {
        ef::local_clock::set(kMorning);
        ef::steady_time::set(kSteadyStart);
        wasDevelopment = ef::isDevelopmentEnvironment();
    }
    void TearDown() override {
        ef::local_clock::set(std::nullopt);
        ef::steady_time::set(std::nullopt);
        ef::setDevelopmentEnvironment(wasDevelopment);
    }
    // Both clocks move on by whole seconds.
    static void play(int seconds) {
        ef::local_clock::advance(seconds);
        ef::steady_time::advance(seconds);
    }
    bool wasDevelopment = false;
    // GoogleTest builds a new fixture for each test, so this world begins with no level started.
    // The test of a finish without a start depends on that.
    ef::World world;
};

// The expected finish event, with its parameters in the order level, result, time, progress. The
// queue file test spells out the same order as JSON text, so a change of order has to be made in
// both places.
ef::AnalyticsEvent finish(int level, const char* result, int time, int progress) {
    return {"level_finish",
            {{"level", level}, {"result", std::string(result)}, {"time", time}, {"progress", progress}}};
}

TEST_F(GameEventsTest, StartReportsTheLevelAndIsSentAtOnce) {
    RecordingAnalytics analytics(world);
    GameEvents::StartLevelEvent(world, 0);
    EXPECT_EQ(GameEvents::times(world).startTime, kMorning);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0], (ef::AnalyticsEvent{"level_start", {{"level", 0}}}));
    EXPECT_EQ(analytics.journal, (std::vector<std::string>{"event level_start", "flush"}));
}

struct FinishCase {
    const char* name;
    bool won;
    int level;
    int score;
    int secondsPlayed;
    ef::AnalyticsEvent expected;
};

// The cases share one world, so each start must replace the one left by the case before. The
// recorder is new in each round and uninstalls itself at its end, which is why two events are
// expected per case and not a growing total.
TEST_F(GameEventsTest, FinishReportsLevelResultTimeAndProgressInThatOrder) {
    const FinishCase cases[] = {
        {"first level won at once", true, 0, 100, 0, finish(0, "win", 0, 100)},
        {"a win across a minute boundary", true, 4, 100, 59, finish(4, "win", 59, 100)},
        {"a loss keeps the percentage at failure", false, 12, 37, 125, finish(12, "lose", 125, 37)},
        {"an hour-long loss", false, 2, 0, 3600, finish(2, "lose", 3600, 0)},
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAnalytics analytics(world);
        // Only the wall clock goes back to the morning, to give each case the same minute
        // boundary. The steady clock runs on from where the last case left it, which is harmless
        // because only its difference between start and finish counts.
        ef::local_clock::set(kMorning);
        GameEvents::StartLevelEvent(world, c.level);
        play(c.secondsPlayed);
        c.won ? GameEvents::WinEvent(world, c.level, c.score)
              : GameEvents::LoseEvent(world, c.level, c.score);
        ASSERT_EQ(analytics.events.size(), 2u);
        EXPECT_EQ(analytics.events[1], c.expected);
        EXPECT_EQ(analytics.journal,
                  (std::vector<std::string>{"event level_start", "flush", "event level_finish", "flush"}));
    }
}

TEST_F(GameEventsTest, TimeIsTheWholeSecondsOfTheSteadyClockWhateverTheWallClockSeconds) {
    struct Case {
        const char* name;
        double startFraction;    // where in its wall-clock second the level starts
        double played;           // steady seconds from start to finish
        int wallSecondsStepped;  // how many wall-clock seconds the local clock reads in between
        int expected;
    };
    // The expected time is the steady difference cut to whole seconds, not rounded: 59.9 gives 59
    // and 0.999 gives 0. In the first case the wall clock moves 60 s, and in the last it moves 30
    // - 3600 = -3570 s, so a time taken from it would be 60 or negative.
    const Case cases[] = {
        {"59.9 s across 60 wall-clock ticks", 0.95, 59.9, 60, 59},
        {"just under a second", 0.5, 0.999, 1, 0},
        {"an hour and a half second", 0.0, 3600.5, 3600, 3600},
        {"the wall clock set back an hour meanwhile", 0.0, 30.2, -3570, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAnalytics analytics(world);
        ef::steady_time::set(kSteadyStart + c.startFraction);
        GameEvents::StartLevelEvent(world, 1);
        ef::local_clock::advance(c.wallSecondsStepped);
        ef::steady_time::advance(c.played);
        GameEvents::WinEvent(world, 1, 90);
        EXPECT_EQ(analytics.events.back(), finish(1, "win", c.expected, 90));
    }
}

// The second start replaces the first, so the 40 s before the reload are dropped: the loss reports
// 7, not 47.
TEST_F(GameEventsTest, RestartMeasuresFromTheLatestStart) {
    RecordingAnalytics analytics(world);
    GameEvents::StartLevelEvent(world, 3);
    play(40);
    GameEvents::StartLevelEvent(world, 3);  // the level scene was reloaded
    play(7);
    GameEvents::LoseEvent(world, 3, 20);
    EXPECT_EQ(analytics.events.back(), finish(3, "lose", 7, 20));
}

TEST_F(GameEventsTest, EachWorldTimesItsOwnLevel) {
    ef::World other;
    RecordingAnalytics analytics(world);
    // Declared after its world, so it is destroyed first and can still uninstall itself from that
    // world's SDKs.
    RecordingAnalytics otherAnalytics(other);
    GameEvents::StartLevelEvent(world, 3);
    play(40);
    GameEvents::StartLevelEvent(other, 8);  // starts later, and does not move the first world's start
    play(7);
    GameEvents::WinEvent(world, 3, 100);
    GameEvents::LoseEvent(other, 8, 10);
    EXPECT_EQ(analytics.events,
              (std::vector<ef::AnalyticsEvent>{{"level_start", {{"level", 3}}}, finish(3, "win", 47, 100)}));
    EXPECT_EQ(otherAnalytics.events,
              (std::vector<ef::AnalyticsEvent>{{"level_start", {{"level", 8}}}, finish(8, "lose", 7, 10)}));
}

// The steady clock reads 5000.25 here, so treating a missing start as steady second zero would
// report 5000. Expecting INT_MAX checks that the missing start is measured from the zero date and
// held to what an int can carry.
TEST_F(GameEventsTest, FinishWithoutAStartReportsTheLargestTimeInsteadOfOverflowing) {
    // From the zero date to 2026 is about 6.4e10 seconds, beyond 32 bits.
    RecordingAnalytics analytics(world);
    GameEvents::WinEvent(world, 1, 50);
    EXPECT_EQ(analytics.events.back(), finish(1, "win", INT_MAX, 50));
}

TEST_F(GameEventsTest, LogLinesOnlyInTheDevelopmentEnvironmentEventsAlways) {
    for (const bool development : {true, false}) {
        SCOPED_TRACE(development ? "development" : "device");
        ef::setDevelopmentEnvironment(development);
        RecordingAnalytics analytics(world);
        // A new capture for each round: the lines logged in the development round would otherwise
        // still be found in the device round, where none may appear.
        ef::LogCapture log;
        GameEvents::StartLevelEvent(world, 3);
        play(12);
        GameEvents::WinEvent(world, 3, 80);
        // A finish does not use up the start, so this loss after the win also reports 12 s, and
        // each round records three events.
        GameEvents::LoseEvent(world, 3, 45);
        EXPECT_EQ(log.contains("Start Level : 3"), development);
        EXPECT_EQ(log.contains("Win Level : 3, Score : 80, Time : 12"), development);
        EXPECT_EQ(log.contains("Lose Level : 3, Score : 45, Time : 12"), development);
        EXPECT_EQ(analytics.events.size(), 3u);
    }
}

TEST_F(GameEventsTest, StartThenWinLeavesBothEventsInTheQueueFileWithKeysInOrder) {
    const eftest::TempFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    ef::AnalyticsSettings settings;
    settings.dataDir = dir;
    // This test needs the SDK the world comes with, so it installs no recorder. The cast to a
    // reference throws std::bad_cast if that SDK is of another type.
    auto& desktop = dynamic_cast<ef::DesktopAnalyticsSdk&>(ef::OutsideSdks::of(world).analytics());
    ASSERT_EQ(eftest::failureOf(desktop.configure(settings)), "");

    GameEvents::StartLevelEvent(world, 0);
    play(59);
    GameEvents::WinEvent(world, 0, 100);

    // The queue file is written through the DurableWriter, so its work must be finished before the
    // file is read; otherwise the lines may not be there yet.
    world.module<ef::DurableWriter>().finish();  // the events a few milliseconds later
    std::ifstream file(dir / ef::DesktopAnalyticsSdk::kQueueFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"name":"level_start","parameters":{"level":0}})",
            R"({"name":"level_finish","parameters":{"level":0,"result":"win","time":59,"progress":100}})"}));
}

}  // namespace
