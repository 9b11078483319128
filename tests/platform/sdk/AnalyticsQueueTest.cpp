// The durable analytics queue: what survives a restart, a damaged or cut-short file, and a kill in the
// middle of appending.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

using eftest::TempFolder;

ef::AnalyticsEvent numbered(int i) {
    return {"tick", {{"n", i}, {"label", "event " + std::to_string(i)}}};
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AnalyticsQueue, EventsSurviveAReopenInOrderWithTheirTypes) {
    TempFolder folder;
    const auto file = folder.path() / "nested" / "queue.jsonl";  // the folder is created too
    const std::vector<ef::AnalyticsEvent> written = {
        {"level_finish", {{"level", 3}, {"result", std::string("win")}, {"time", -5}, {"progress", 100}}},
        {"empty", {}},
        {"text", {{"quote", std::string("a \"b\"\n\\c")}, {"big", 2147483647}}},
    };
    {
        ef::AnalyticsQueue queue;
        ASSERT_EQ(eftest::failureOf(queue.open(file)), "");
        ASSERT_TRUE(queue.isDurable());
        for (const auto& event : written) EXPECT_TRUE(queue.append(event));
    }
    ef::AnalyticsQueue reopened;
    ASSERT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.events(), written);
}

TEST(AnalyticsQueue, DamagedLinesAndACutShortLastLineAreDroppedWithTheirPlace) {
    TempFolder folder;
    const auto file = folder.path() / "queue.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        out << ef::AnalyticsQueue::toJsonLine(numbered(0)) << '\n'
            << "not json\n"
            << R"({"name":"x","parameters":{"level":1.5}})" << '\n'
            << ef::AnalyticsQueue::toJsonLine(numbered(1)) << '\n'
            << R"({"name":"tick","para)";  // a write cut short
    }
    ef::LogCapture log;
    ef::AnalyticsQueue queue;
    ASSERT_TRUE(queue.open(file));
    EXPECT_EQ(queue.events(), (std::vector<ef::AnalyticsEvent>{numbered(0), numbered(1)}));
    EXPECT_TRUE(log.contains(file.string() + ":2: not a JSON object"));
    EXPECT_TRUE(
        log.contains(file.string() + ":3: expected a 32-bit integer or a text at \"parameters.level\""));
    EXPECT_TRUE(log.contains(file.string() + ":5: last event cut short"));

    // The next append starts on a clean line of a clean file.
    ASSERT_TRUE(queue.append(numbered(2)));
    EXPECT_EQ(readFile(file), ef::AnalyticsQueue::toJsonLine(numbered(0)) + "\n" +
                                  ef::AnalyticsQueue::toJsonLine(numbered(1)) + "\n" +
                                  ef::AnalyticsQueue::toJsonLine(numbered(2)) + "\n");
}

// Files may grow by `bytes` beyond their size now while it lives: a write past that is cut short and then
// fails, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousSignal_);
    }

private:
    rlimit saved_{};
    sighandler_t previousSignal_ = SIG_DFL;
};

TEST(AnalyticsQueue, AnAppendCutShortIsTakenBackAndTheNextOneIsKept) {
    TempFolder folder;
    const auto file = folder.path() / "queue.jsonl";
    ef::LogCapture log;
    ef::AnalyticsQueue queue;
    ASSERT_TRUE(queue.open(file));
    ASSERT_TRUE(queue.append(numbered(0)));
    {
        FileSizeLimit full(std::filesystem::file_size(file) + 10);  // room for part of the next line only
        EXPECT_FALSE(queue.append(numbered(1)));
    }
    EXPECT_TRUE(log.contains("event tick not written"));
    EXPECT_EQ(queue.size(), 2u) << "kept in memory";
    EXPECT_EQ(readFile(file), ef::AnalyticsQueue::toJsonLine(numbered(0)) + "\n") << "no half line left";
    ASSERT_TRUE(queue.append(numbered(2)));

    ef::LogCapture reopenLog;
    ef::AnalyticsQueue reopened;
    ASSERT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.events(), (std::vector<ef::AnalyticsEvent>{numbered(0), numbered(2)}));
    EXPECT_TRUE(reopenLog.entries().empty()) << "a clean file";
}

TEST(AnalyticsQueue, RemovingTheOldestRewritesTheFile) {
    TempFolder folder;
    const auto file = folder.path() / "queue.jsonl";
    ef::AnalyticsQueue queue;
    ASSERT_TRUE(queue.open(file));
    for (int i = 0; i < 4; ++i) queue.append(numbered(i));
    queue.removeOldest(3);
    queue.append(numbered(4));
    ef::AnalyticsQueue reopened;
    ASSERT_TRUE(reopened.open(file));
    EXPECT_EQ(reopened.events(), (std::vector<ef::AnalyticsEvent>{numbered(3), numbered(4)}));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(AnalyticsQueue, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
    TempFolder folder;
    std::ofstream(folder.path() / "plain-file") << "x";
    ef::AnalyticsQueue queue;
    const std::string error = eftest::failureOf(queue.open(folder.path() / "plain-file" / "queue.jsonl"));
    EXPECT_NE(error, "");
    EXPECT_NE(error.find((folder.path() / "plain-file").string()), std::string::npos) << error;
    EXPECT_FALSE(queue.isDurable());
}

TEST(AnalyticsQueue, AProcessKilledWhileAppendingLosesNoAcknowledgedEvent) {
    TempFolder folder;
    const auto file = folder.path() / "queue.jsonl";
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Appends without end, acknowledging each event once append() has returned.
        ::close(acks[0]);
        ef::log::setEchoToStderr(false);
        ef::AnalyticsQueue queue;
        if (!queue.open(file)) ::_exit(2);
        for (int i = 0;; ++i) {
            queue.append(numbered(i));
            if (::write(acks[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
    }
    ::close(acks[1]);
    constexpr int kAcknowledged = 200;
    int last = -1;
    while (last + 1 < kAcknowledged) {
        ASSERT_EQ(::read(acks[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    }
    ::kill(child, SIGKILL);  // most likely in the middle of the next append
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    ef::AnalyticsQueue queue;
    ASSERT_TRUE(queue.open(file));
    const auto events = queue.events();
    ASSERT_GE(events.size(), static_cast<std::size_t>(kAcknowledged));
    for (std::size_t i = 0; i < events.size(); ++i) ASSERT_EQ(events[i], numbered(static_cast<int>(i)));
}

}  // namespace
