// The store under a process killed at random moments while it saves.
// Registered as the CTest `prefstore_crash`.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIntKeys = 16;  // plus one string key: the size of the game's store
constexpr int kKills = 250;
constexpr int kLongestWaitMicroseconds = 12000;

std::string intKey(int j) {
    return "Key " + std::to_string(j);
}
std::string textOf(long generation) {
    return "save " + std::to_string(generation) + " — ✓";
}

// Every value of one save is derived from its generation, so a mix of two saves is detectable.
void fill(ef::PrefStore& store, long generation) {
    for (int j = 0; j < kIntKeys; ++j) store.setInt(intKey(j), static_cast<int>(generation * 100 + j));
    store.setString("Saved", textOf(generation));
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

// The child: saves new values in a loop until it is killed.
[[noreturn]] void saveForever(const fs::path& folder, long firstGeneration) {
    ef::log::setEchoToStderr(false);
    ef::World world;
    ef::PrefStore& store = world.module<ef::PrefStore>();
    store.open(folder);
    for (long generation = firstGeneration;; ++generation) {
        fill(store, generation);
        store.save();
    }
}

bool hasDamagedFile(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find("damaged") != std::string::npos) return true;
    }
    return false;
}

TEST(PrefStoreCrash, KilledAtRandomMomentsWhileSavingTheFileAlwaysHoldsOneWholeSave) {
    eftest::TempFolder folder;
    {
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        ASSERT_TRUE(store.open(folder.path()));
        fill(store, 0);
        ASSERT_TRUE(store.save());
    }
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);
    long last = 0;
    int advanced = 0;      // kills after which the file held a newer save
    int caughtSaving = 0;  // kills that left a temporary file behind: the child died inside a save

    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) saveForever(folder.path(), last + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saver ended on its own";
        if (fs::exists(folder.path() / "prefs.json.tmp")) ++caughtSaving;

        ef::LogCapture log;
        ef::World world;
        ef::PrefStore& store = world.module<ef::PrefStore>();
        ASSERT_TRUE(store.open(folder.path()));
        const std::optional<long> generation = generationOf(store);
        ASSERT_TRUE(generation.has_value())
            << "kill " << kill << " (seed " << seed << "): not one whole save";
        ASSERT_TRUE(log.entries().empty()) << "kill " << kill << ": " << log.entries().front().message;
        ASSERT_GE(*generation, last) << "kill " << kill << ": an older save came back";
        if (*generation > last) ++advanced;
        last = *generation;
    }
    EXPECT_FALSE(hasDamagedFile(folder.path()));
    // The kills must have hit a saver at work, inside saves and between them.
    EXPECT_GT(advanced, kKills / 10) << "seed " << seed;
    EXPECT_GT(caughtSaving, 0) << "seed " << seed;
    std::printf("%d kills (seed %u): %ld saves completed, %d kills after new saves, %d inside a save\n",
                kKills, seed, last, advanced, caughtSaving);
}

}  // namespace
