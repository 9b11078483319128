// The stores under a process killed with SIGKILL at moments spread over its saving: a child plays frames
// that change every value of the progress and the settings, each frame end handing both files to the
// writer, until it is killed; after each kill both files must hold one whole save each, never an older
// one than before. Registered as the CTest `prefstore_crash` with 250 kills; EDGEFALL_KILL_TRIALS sets
// another number (scripts/kill-trials runs 10,000).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIntKeys = 16;  // plus one string key: the size of the game's store
constexpr int kDefaultKills = 250;
constexpr int kLongestWaitMicroseconds = 12000;

int killCount() {
    const char* asked = std::getenv("EDGEFALL_KILL_TRIALS");
    const int count = asked ? std::atoi(asked) : 0;
    return count > 0 ? count : kDefaultKills;
}

// How long the child runs before kill `n`: spread evenly over 0..kLongestWaitMicroseconds by a fixed
// stride (a prime), so that every run kills at the same offsets.
std::chrono::microseconds waitBeforeKill(int n) {
    return std::chrono::microseconds((static_cast<long>(n) * 7919) % (kLongestWaitMicroseconds + 1));
}

std::string intKey(int j) {
    return "Key " + std::to_string(j);
}
std::string textOf(long generation) {
    return "save " + std::to_string(generation) + " — ✓";
}

// Every value of one save is derived from its generation, so a mix of two saves is detectable.
void fill(ef::PrefStore& store, ef::SettingsStore& settings, long generation) {
    for (int j = 0; j < kIntKeys; ++j) store.setInt(intKey(j), static_cast<int>(generation * 100 + j));
    store.setString("Saved", textOf(generation));
    settings.setNumber("generation", static_cast<double>(generation));
    settings.setText("saved", textOf(generation));
}

// The generation that every value of the store agrees on, or nothing if they disagree or are missing.
std::optional<long> generationOf(const ef::PrefStore& store) {
    if (!store.hasKey(intKey(0))) return std::nullopt;
    const long generation = store.getInt(intKey(0)) / 100;
    for (int j = 0; j < kIntKeys; ++j) {
        if (store.getInt(intKey(j), -1) != generation * 100 + j) return std::nullopt;
    }
    if (store.getString("Saved") != textOf(generation)) return std::nullopt;
    return generation;
}
std::optional<long> generationOf(const ef::SettingsStore& settings) {
    const std::optional<double> number = settings.number("generation");
    if (!number) return std::nullopt;
    const long generation = static_cast<long>(*number);
    if (settings.text("saved") != textOf(generation)) return std::nullopt;
    return generation;
}

// The child: plays frames, each changing every value, until it is killed.
[[noreturn]] void saveForever(const fs::path& folder, long firstGeneration) {
    ef::log::setEchoToStderr(false);
    ef::World world;
    ef::PrefStore& store = world.module<ef::PrefStore>();
    ef::SettingsStore& settings = world.module<ef::SettingsStore>();
    if (!store.open(folder) || !settings.open(folder)) ::_exit(2);
    for (long generation = firstGeneration;; ++generation) {
        fill(store, settings, generation);
        world.step();  // the frame end hands both files to the writer
    }
}

bool hasDamagedFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
    }
    return false;
}

TEST(PrefStoreCrash, KilledAtAnyMomentWhileSavingEachFileAlwaysHoldsOneWholeSave) {
    eftest::TempFolder folder;
    {
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        ef::SettingsStore& settings = world.module<ef::SettingsStore>();
        ASSERT_TRUE(store.open(folder.path()));
        ASSERT_TRUE(settings.open(folder.path()));
        fill(store, settings, 0);
    }  // saved as it goes; the lock on the folder goes with it, before the first child
    const int kills = killCount();
    long lastStore = 0;
    long lastSettings = 0;
    int advanced = 0;      // kills after which the progress file held a newer save
    int caughtSaving = 0;  // kills that left a temporary file behind: the writer died inside a save

    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) saveForever(folder.path(), std::max(lastStore, lastSettings) + 1);
        std::this_thread::sleep_for(waitBeforeKill(kill));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended on its own";
        if (fs::exists(folder.path() / "prefs.json.tmp") || fs::exists(folder.path() / "settings.json.tmp"))
            ++caughtSaving;

        ef::LogCapture log;
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        ef::SettingsStore& settings = world.module<ef::SettingsStore>();
        ASSERT_TRUE(store.open(folder.path()));
        ASSERT_TRUE(settings.open(folder.path()));
        const std::optional<long> storeGeneration = generationOf(store);
        const std::optional<long> settingsGeneration = generationOf(settings);
        ASSERT_TRUE(storeGeneration.has_value()) << "kill " << kill << ": not one whole save of the progress";
        ASSERT_TRUE(settingsGeneration.has_value())
            << "kill " << kill << ": not one whole save of the settings";
        ASSERT_TRUE(log.entries().empty()) << "kill " << kill << ": " << log.entries().front().message;
        ASSERT_GE(*storeGeneration, lastStore) << "kill " << kill << ": an older save came back";
        ASSERT_GE(*settingsGeneration, lastSettings) << "kill " << kill << ": older settings came back";
        if (*storeGeneration > lastStore) ++advanced;
        lastStore = *storeGeneration;
        lastSettings = *settingsGeneration;
    }
    EXPECT_FALSE(hasDamagedFile(folder.path()));
    // The kills must have hit a saver at work, inside saves and between them.
    EXPECT_GT(advanced, kills / 10);
    EXPECT_GT(caughtSaving, 0);
    std::printf("%d kills: the progress reached save %ld, %d kills came after a newer save, %d inside one\n",
                kills, lastStore, advanced, caughtSaving);
}

}  // namespace
