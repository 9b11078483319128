// The durable writer: what waits is coalesced (the last replace wins, appends join), a failed write holds
// back the appends after it until the file is replaced, failures reach the frame, a data folder is
// claimed by one writer at a time, and an application pause or the writer's end finishes what is queued,
// even while a write is under way.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/os/Process.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A named pipe handed to the writer as a file to append to: the writer's open of it waits until a reader
// opens the other end, so the writer stays inside that write until release().
class HeldWrite {
public:
    explicit HeldWrite(const fs::path& folder) : pipe_(folder / "held") {
        if (::mkfifo(pipe_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    }
    ~HeldWrite() { join(); }
    const fs::path& path() const { return pipe_; }
    // Lets the held write go on, now or from another thread after `delay`.
    void release(std::chrono::milliseconds delay = {}) {
        releaser_ = std::thread([this, delay] {
            std::this_thread::sleep_for(delay);
            const int fd = ::open(pipe_.c_str(), O_RDONLY);
            char buffer[256];
            while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
            }
            if (fd >= 0) ::close(fd);
        });
    }
    void join() {
        if (releaser_.joinable()) releaser_.join();
    }

private:
    fs::path pipe_;
    std::thread releaser_;
};

struct DurableWriterTest : ::testing::Test {
    eftest::TempFolder folder;
    ef::World world;
    ef::DurableWriter& writer = world.module<ef::DurableWriter>();
};

TEST_F(DurableWriterTest, WhatWaitsIsCoalescedTheLastReplaceWinningAndAppendsJoining) {
    const fs::path replaced = folder.path() / "prefs.json";
    const fs::path appended = folder.path() / "queue.jsonl";
    const fs::path both = folder.path() / "settings.json";
    HeldWrite held(folder.path());
    writer.append(held.path(), "x");  // the writer waits inside this one while the rest queue up
    writer.replace(replaced, "first");
    writer.replace(replaced, "second");
    writer.replace(replaced, "third");
    writer.append(appended, "a\n");
    writer.append(appended, "b\n");
    writer.replace(both, "whole\n");
    writer.append(both, "and more\n");
    held.release();
    writer.finish();

    EXPECT_EQ(eftest::readText(replaced), "third");
    EXPECT_EQ(eftest::readText(appended), "a\nb\n");
    EXPECT_EQ(eftest::readText(both), "whole\nand more\n");
    const ef::DurableWriter::Statistics counts = writer.statistics();
    EXPECT_EQ(counts.handedOver, 8u);
    EXPECT_EQ(counts.coalesced, 4u);
    EXPECT_EQ(counts.written, 4u) << "the pipe and one write per file";
    const ef::DurableWriter::Report report = writer.takeReport(replaced);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(report.lastWriteFailed);
    EXPECT_TRUE(report.settled);
}

TEST_F(DurableWriterTest, AfterAFailedWriteAppendsAreRefusedUntilTheFileIsReplaced) {
    const fs::path file = folder.path() / "queue.jsonl";
    writer.append(file, "one\n");
    writer.finish();
    {
        eftest::FileSizeLimit limit(6);  // bytes: the next line fits only in part
        writer.append(file, "two\n");
        writer.finish();
    }
    writer.append(file, "three\n");  // there is room again, but "two" is missing before it
    writer.finish();
    EXPECT_EQ(eftest::readText(file), "one\n") << "the file never has a gap";

    ef::DurableWriter::Report report = writer.takeReport(file);
    ASSERT_EQ(report.failures.size(), 2u);
    EXPECT_EQ(report.failures[0].line(), file.string() + ": cannot be appended to: File too large");
    EXPECT_EQ(report.failures[1].line(),
              file.string() +
                  ": not appended: an earlier write of the file failed, and the file waits to be "
                  "rewritten");
    EXPECT_TRUE(report.lastWriteFailed);
    EXPECT_TRUE(report.settled);
    EXPECT_TRUE(writer.takeReport(file).failures.empty()) << "each failure is reported once";

    writer.replace(file, "one\ntwo\nthree\n");
    writer.append(file, "four\n");
    writer.finish();
    EXPECT_EQ(eftest::readText(file), "one\ntwo\nthree\nfour\n");
    report = writer.takeReport(file);
    EXPECT_TRUE(report.failures.empty());
    EXPECT_FALSE(report.lastWriteFailed);
}

TEST_F(DurableWriterTest, ADataFolderIsClaimedByOneWriterAtATime) {
    const fs::path data = folder.path() / "data";
    const ef::Result<ef::DurableWriter::FolderClaim> first = writer.claimFolder(data);
    ASSERT_TRUE(first) << first.error().line();
    EXPECT_TRUE(first.value().claimed);
    EXPECT_TRUE(fs::is_directory(data)) << "created";
    EXPECT_TRUE(writer.claimFolder(folder.path() / "." / "data" / "").value().claimed) << "held already";
    {
        ef::World other;
        const ef::Result<ef::DurableWriter::FolderClaim> second =
            other.module<ef::DurableWriter>().claimFolder(data);
        ASSERT_TRUE(second);
        EXPECT_FALSE(second.value().claimed);
        EXPECT_EQ(second.value().holderProcess, ef::os::processId());

        eftest::writeText(data / "prefs.json", R"({"ints": {"LevelNumber": 2}})");
        ef::LogCapture log;
        ef::PrefStore& store = other.module<ef::PrefStore>();
        EXPECT_TRUE(store.open(data));
        EXPECT_TRUE(store.isReadOnly());
        EXPECT_TRUE(log.contains("PrefStore: the data folder \"" + data.string() +
                                 "\" is in use by another running copy (process " +
                                 std::to_string(ef::os::processId()) +
                                 "); reading progress from it without saving"));
        EXPECT_EQ(store.getInt("LevelNumber"), 2);
        store.setInt("LevelNumber", 3);
        other.step();
        EXPECT_FALSE(store.save());
        EXPECT_FALSE(store.waitUntilSaved());

        eftest::writeText(data / "settings.json", "{\"vibration\": fa");
        ef::SettingsStore& settings = other.module<ef::SettingsStore>();
        EXPECT_TRUE(settings.open(data));
        EXPECT_TRUE(log.contains("settings.json is not valid JSON"));
        EXPECT_TRUE(
            log.contains("; left in place, as another running copy holds the folder; starting from defaults"))
            << "the other copy's file is not moved aside";
    }
    EXPECT_EQ(eftest::readText(data / "prefs.json"), R"({"ints": {"LevelNumber": 2}})")
        << "the store that was refused the folder wrote nothing";
    EXPECT_EQ(eftest::readText(data / "settings.json"), "{\"vibration\": fa");
    EXPECT_FALSE(fs::exists(data / "settings.json.damaged-1"));

    const ef::Result<ef::DurableWriter::FolderClaim> inAFile = writer.claimFolder(data / "lock" / "below");
    ASSERT_FALSE(inAFile);
    EXPECT_EQ(inAFile.error().file, (data / "lock" / "below").string());
}

TEST_F(DurableWriterTest, AnApplicationPauseFinishesWhatIsQueuedButAPauseTheGameHoldsDoesNot) {
    const fs::path file = folder.path() / "prefs.json";
    HeldWrite held(folder.path());
    writer.append(held.path(), "x");
    writer.replace(file, "saved before the pause");
    world.setPausedByGame(true);  // returns at once, the write still held
    EXPECT_FALSE(fs::exists(file));
    held.release(std::chrono::milliseconds(20));
    world.setApplicationPaused(true);  // while the game holds its pause too
    EXPECT_EQ(eftest::readText(file), "saved before the pause") << "on disk before the pause returns";
}

TEST_F(DurableWriterTest, GoingAwayDuringAWriteFinishesItAndWhatIsQueued) {
    const fs::path file = folder.path() / "prefs.json";
    HeldWrite held(folder.path());
    {
        ef::World leaving;
        ef::DurableWriter& goingAway = leaving.module<ef::DurableWriter>();
        goingAway.append(held.path(), "x");
        goingAway.replace(file, "the last save");
        held.release(std::chrono::milliseconds(20));
    }  // the world and its writer go while the write is held
    EXPECT_EQ(eftest::readText(file), "the last save");
    EXPECT_FALSE(fs::exists(folder.path() / "prefs.json.tmp"));
}

}  // namespace
