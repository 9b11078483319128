// The offline clock: minutes measured at enable and resume from the time stored at pause and quit, its
// single instance, and its survival across scene loads.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "meta/OffLineEarning.h"
#include "platform/app/LocalTime.h"
#include "platform/core/World.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"
#include "tests/support/TempFolder.h"

namespace {

// Checks the offline clock component under a local time that the tests set by hand, so an hour
// away passes without waiting. The fixture opens the preference store on a temporary folder and
// fixes the time before the test body runs. Tests then advance that time, pause, resume, quit or
// load scenes, and read both the component's minutes and the text it stored. To tell a saved value
// from one only held in memory, they open the same folder from a second world.
constexpr std::int64_t kMinute = 60;  // seconds

const ef::LocalDateTime kTen{2026, 12, 23, 10, 0, 0};

struct OfflineClock : ::testing::Test {
    OfflineClock() {
        prefs.open(folder.path());
        ef::local_clock::set(kTen);
    }
    // The local time is set through free functions and belongs to no world, so it would outlast
    // this fixture and reach later tests if it were not cleared.
    ~OfflineClock() override { ef::local_clock::set(std::nullopt); }

    OffLineEarning& makeClock(const char* name = "Clock") {
        return world.createEntity(name).addComponent<OffLineEarning>();
    }
    // What a fresh world reads from the saved file.
    std::string savedText(const char* key) const {
        ef::World other;
        auto& store = other.module<ef::PrefStore>();
        store.open(folder.path());
        return store.getString(key, "absent");
    }

    // Members are destroyed in reverse order, so the world and its store go before the folder they
    // write to. The prefs reference needs the world to exist first.
    eftest::TempFolder folder;
    ef::World world;
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
};

TEST_F(OfflineClock, MeasuresWholeMinutesFromTheStoredTimeWhenEnabled) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;  // "OffLineStartTime", absent when empty
        int secondsLater;                   // the clock now, from 10:00:00
        int minutes;
    };
    // Seconds are dropped toward zero in both directions: 75 * 60 + 30 = 4530 seconds gives 75,
    // and -90 seconds gives -1, not -2.
    const Case cases[] = {
        {"first run", std::nullopt, 600, 0},
        {"75 minutes 30 seconds", kTen.text(), 75 * 60 + 30, 75},
        {"59 seconds", kTen.text(), 59, 0},
        {"59 minutes 59 seconds", kTen.text(), 59 * 60 + 59, 59},
        {"30 minutes after a quit", kTen.text(), 30 * 60, 30},
        {"clock set back two minutes", kTen.text(), -120, -2},
        {"clock set back 90 seconds", kTen.text(), -90, -1},
        {"another culture's form", std::string("23/12/2026 10:00:00"), 600, 0},
        {"empty text", std::string(), 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::World w;
        auto& store = w.module<ef::PrefStore>();
        // The text must be in the store before the component is added, because it measures as soon
        // as it is enabled. The first run leaves the key absent, while the empty text case really
        // stores an empty string.
        if (c.stored) store.setString(prefkeys::OffLineStartTime, *c.stored);
        ef::local_clock::set(kTen.plusSeconds(c.secondsLater));
        auto& clock = w.createEntity("Clock").addComponent<OffLineEarning>();
        EXPECT_EQ(clock.minutes, c.minutes);
    }
}

TEST_F(OfflineClock, PauseStoresAndSavesTheTimeAndResumeMeasuresIt) {
    auto& clock = makeClock();
    world.step();
    world.setApplicationPaused(true);
    EXPECT_EQ(prefs.getString(prefkeys::OffLineStartTime), "2026-12-23 10:00:00");
    EXPECT_EQ(savedText(prefkeys::OffLineStartTime), "2026-12-23 10:00:00") << "saved at once";

    ef::local_clock::advance(75 * 60 + 30);
    world.setApplicationPaused(false);
    EXPECT_EQ(clock.minutes, 75);

    // A later resume replaces an uncollected measure with the time since the latest pause.
    world.setApplicationPaused(true);
    // Measured from the first pause this would be 4530 + 300 = 4830 seconds, or 80 minutes.
    // Expecting 5 shows that the second pause replaced the stored time.
    ef::local_clock::advance(5 * kMinute);
    world.setApplicationPaused(false);
    EXPECT_EQ(clock.minutes, 5);
}

TEST_F(OfflineClock, QuitClearsTheOldCountersAndSavesTheTime) {
    prefs.setInt(prefkeys::RoundNumberAtQuit, 4);
    prefs.setInt(prefkeys::GameCoin, 9);
    makeClock();
    world.step();
    world.quit();
    world.module<ef::DurableWriter>().finish();  // what the quit handed to the writer, once written
    ef::World other;
    auto& saved = other.module<ef::PrefStore>();
    saved.open(folder.path());
    EXPECT_EQ(saved.getInt(prefkeys::RoundNumberAtQuit, -1), 0);
    EXPECT_EQ(saved.getInt(prefkeys::GameCoin, -1), 0);
    EXPECT_EQ(saved.getString(prefkeys::OffLineStartTime), kTen.text());
}

TEST_F(OfflineClock, ASecondCopyDestroysItselfAndTheFirstSurvivesLoads) {
    prefs.setString(prefkeys::OffLineStartTime, kTen.text());
    ef::local_clock::advance(30 * kMinute);
    world.scenes().add("menu", [](ef::World& w) {
        w.createEntity("Clock").addComponent<OffLineEarning>();  // the copy each load of the menu makes
        return true;
    });
    ASSERT_TRUE(world.loadSceneNow("menu"));
    OffLineEarning* first = OffLineEarning::Instance(world);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->minutes, 30);
    // Zeroing makes a second measure visible: the stored time is still 10:00, so at 10:40 it would
    // give 40.
    first->minutes = 0;  // collected

    ef::local_clock::advance(10 * kMinute);
    world.loadScene("menu");
    // The requested load is carried out while the world steps, and the extra step leaves room for
    // the copy to be removed before counting.
    world.step();
    world.step();
    EXPECT_EQ(OffLineEarning::Instance(world), first);
    EXPECT_EQ(first->minutes, 0) << "a load does not measure again";
    int clocks = 0;
    for (const auto& root : world.roots()) clocks += root->getComponent<OffLineEarning>() ? 1 : 0;
    EXPECT_EQ(clocks, 1);

    // The destroyed copy did not react to pausing either: the stored time is the live clock's.
    world.setApplicationPaused(true);
    EXPECT_EQ(prefs.getString(prefkeys::OffLineStartTime), kTen.plusSeconds(40 * kMinute).text());
}

}  // namespace
