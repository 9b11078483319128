// The durable analytics queue: what survives a restart, a damaged or cut-short file, an event refused by a
// full disk, and a kill in the middle of appending.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/store/DurableWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Puts `i` in both a number and a text, so comparing with numbered(i) checks an event's place in
// the queue and both kinds of parameter. numbered(3) is a "tick" with n 3 and label "event 3".
ef::AnalyticsEvent numbered(int i) {
    return {"tick", {{"n", i}, {"label", "event " + std::to_string(i)}}};
}

std::string linesOf(std::initializer_list<int> numbers) {
    std::string text;
    for (const int i : numbers) text += ef::AnalyticsQueue::toJsonLine(numbered(i)) + "\n";
    return text;
}

struct AnalyticsQueueTest : ::testing::Test {
    // The file as the next run finds it, once the writer has made what was handed to it.
    std::string onDisk() {
        writer.finish();
        return eftest::readText(file);
    }
    // The events a queue opening the file reads, once the writer has made what was handed to it.
    std::vector<ef::AnalyticsEvent> reopened() {
        writer.finish();
        ef::AnalyticsQueue next(writer);
        EXPECT_TRUE(next.open(file));
        return next.events();
    }

    eftest::TempFolder folder;
    fs::path file = folder.path() / "queue.jsonl";
    ef::World world;
    ef::DurableWriter& writer = world.module<ef::DurableWriter>();
};

TEST_F(AnalyticsQueueTest, EventsSurviveAReopenInOrderWithTheirTypes) {
    file = folder.path() / "nested" / "queue.jsonl";  // the folder is created too
    const std::vector<ef::AnalyticsEvent> written = {
        {"level_finish", {{"level", 3}, {"result", std::string("win")}, {"time", -5}, {"progress", 100}}},
        {"empty", {}},
        {"text", {{"quote", std::string("a \"b\"\n\\c")}, {"big", 2147483647}}},
    };
    {
        ef::AnalyticsQueue queue(writer);
        const ef::Result<ef::Done> opened = queue.open(file);
        ASSERT_TRUE(opened) << opened.error().line();
        ASSERT_TRUE(queue.isDurable());
        for (const auto& event : written) queue.append(event);
    }
    EXPECT_EQ(reopened(), written);
}

TEST_F(AnalyticsQueueTest, DamagedLinesAndACutShortLastLineAreDroppedWithTheirPlace) {
    {
        std::ofstream out(file, std::ios::binary);
        out << ef::AnalyticsQueue::toJsonLine(numbered(0)) << '\n'
            << "not json\n"
            << R"({"name":"x","parameters":{"level":1.5}})" << '\n'
            << ef::AnalyticsQueue::toJsonLine(numbered(1)) << '\n'
            << R"({"name":"tick","para)";  // a write cut short
    }
    ef::LogCapture log;
    ef::AnalyticsQueue queue(writer);
    ASSERT_TRUE(queue.open(file));
    EXPECT_EQ(queue.events(), (std::vector<ef::AnalyticsEvent>{numbered(0), numbered(1)}));
    EXPECT_TRUE(log.contains(file.string() + ":2: not a JSON object"));
    EXPECT_TRUE(
        log.contains(file.string() + ":3: expected a 32-bit integer or a text at \"parameters.level\""));
    EXPECT_TRUE(log.contains(file.string() + ":5: last event cut short"));

    // The next append starts on a clean line of a clean file.
    queue.append(numbered(2));
    EXPECT_EQ(onDisk(), linesOf({0, 1, 2}));
}

TEST_F(AnalyticsQueueTest, AnEventRefusedByAFullDiskIsWrittenBeforeTheNextOne) {
    ef::LogCapture log;
    ef::AnalyticsQueue queue(writer);
    ASSERT_TRUE(queue.open(file));
    for (int i = 0; i < 3; ++i) queue.append(numbered(i));
    ASSERT_EQ(onDisk(), linesOf({0, 1, 2}));
    {
        eftest::FileSizeLimit full(fs::file_size(file) + 10);  // room for part of the next line only
        queue.append(numbered(3));
        EXPECT_EQ(onDisk(), linesOf({0, 1, 2})) << "no half line left";
    }
    EXPECT_EQ(queue.size(), 4u) << "kept in memory";
    queue.append(numbered(4));  // there is room again
    EXPECT_TRUE(log.contains("analytics queue: " + file.string() +
                             ": cannot be appended to: File too large (the events stay in memory and go "
                             "into the file with the next one)"));
    EXPECT_EQ(onDisk(), linesOf({0, 1, 2, 3, 4}));

    ef::LogCapture reopenLog;
    EXPECT_EQ(reopened().size(), 5u);
    EXPECT_TRUE(reopenLog.entries().empty()) << "a clean file";
}

TEST_F(AnalyticsQueueTest, AnEventStillRefusedAtTheEndIsWrittenAsTheQueueGoes) {
    {
        ef::AnalyticsQueue queue(writer);
        ASSERT_TRUE(queue.open(file));
        queue.append(numbered(0));
        ASSERT_EQ(onDisk(), linesOf({0}));
        eftest::FileSizeLimit full(fs::file_size(file) + 10);
        queue.append(numbered(1));
        writer.finish();
    }  // the room is back as the queue goes: its last rewrite carries event 1
    EXPECT_EQ(onDisk(), linesOf({0, 1}));
}

TEST_F(AnalyticsQueueTest, RemovingTheOldestRewritesTheFile) {
    ef::AnalyticsQueue queue(writer);
    ASSERT_TRUE(queue.open(file));
    for (int i = 0; i < 4; ++i) queue.append(numbered(i));
    queue.removeOldest(3);
    queue.append(numbered(4));
    EXPECT_EQ(reopened(), (std::vector<ef::AnalyticsEvent>{numbered(3), numbered(4)}));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(AnalyticsQueueTest, OpeningTheFileItUsesAlreadyKeepsEachEventOnce) {
    ef::AnalyticsQueue queue(writer);
    ASSERT_TRUE(queue.open(file));
    queue.append(numbered(0));
    queue.append(numbered(1));
    ASSERT_TRUE(queue.open(file));
    EXPECT_EQ(queue.events(), (std::vector<ef::AnalyticsEvent>{numbered(0), numbered(1)}));
    EXPECT_EQ(onDisk(), linesOf({0, 1}));
}

TEST_F(AnalyticsQueueTest, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    std::ofstream(folder.path() / "plain-file") << "x";
    ef::AnalyticsQueue queue(writer);
    const ef::Result<ef::Done> opened = queue.open(folder.path() / "plain-file" / "queue.jsonl");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().line().find((folder.path() / "plain-file").string()), std::string::npos)
        << opened.error().line();
    EXPECT_FALSE(queue.isDurable());
}

TEST_F(AnalyticsQueueTest, AProcessKilledWhileAppendingLosesNoEventItKnewWritten) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Appends without end; after every tenth event waits for the writer and reports how many are on disk.
        ::close(acks[0]);
        ef::log::setEchoToStderr(false);
        ef::World childWorld;
        ef::DurableWriter& childWriter = childWorld.module<ef::DurableWriter>();
        ef::AnalyticsQueue queue(childWriter);
        if (!queue.open(file)) ::_exit(2);
        for (int i = 0;; ++i) {
            queue.append(numbered(i));
            if (i % 10 != 9) continue;
            childWriter.finish();
            const int written = i + 1;
            if (::write(acks[1], &written, sizeof written) != sizeof written) ::_exit(3);
        }
    }
    ::close(acks[1]);
    constexpr int kAcknowledged = 200;
    int written = 0;
    while (written < kAcknowledged) {
        ASSERT_EQ(::read(acks[0], &written, sizeof written), static_cast<ssize_t>(sizeof written));
    }
    ::kill(child, SIGKILL);  // most likely with appends handed over and not yet written
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::vector<ef::AnalyticsEvent> events = reopened();
    ASSERT_GE(events.size(), static_cast<std::size_t>(written));
    for (std::size_t i = 0; i < events.size(); ++i) ASSERT_EQ(events[i], numbered(static_cast<int>(i)));
}

}  // namespace
