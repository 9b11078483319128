// Uploads of the desktop analytics SDK to a loopback server: what an accepting, a refusing, an unreachable
// and a silent endpoint leave in the queue, the retry delays, the cap, a queue file that cannot be used,
// and the settings it refuses.

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsUploader.h"
#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/store/DurableWriter.h"
#include "tests/platform/sdk/LoopbackServer.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

using eftest::TempFolder;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class DesktopAnalyticsSdkTest : public ::testing::Test {
protected:
    ef::AnalyticsSettings settings(const std::string& endpoint) {
        ef::AnalyticsSettings s;
        s.dataDir = folder.path();
        s.endpoint = endpoint;
        s.uploadTimeout = 2000ms;
        s.clock = [this] { return now; };
        return s;
    }
    static void logNumbered(ef::DesktopAnalyticsSdk& sdk, int from, int to) {
        for (int i = from; i < to; ++i) sdk.logEvent("tick", {{"n", i}});
    }
    static std::string lines(int from, int to) {
        std::string body;
        for (int i = from; i < to; ++i)
            body += R"({"name":"tick","parameters":{"n":)" + std::to_string(i) + "}}\n";
        return body;
    }
    // A flush, and the uploads it started seen through to their end.
    static void flushAndWait(ef::DesktopAnalyticsSdk& sdk) {
        sdk.flush();
        EXPECT_TRUE(sdk.waitForUploads(10s));
    }
    // The queue file, once the writer has made what was handed to it.
    std::string queueFile() {
        writer.finish();
        std::ifstream in(folder.path() / ef::DesktopAnalyticsSdk::kQueueFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder folder;
    Clock::time_point now = Clock::time_point{} + 1h;
    ef::LogCapture log;
    ef::World world;
    ef::DurableWriter& writer = world.module<ef::DurableWriter>();
};

// Holds the loopback server's answers until opened.
class Gate {
public:
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked before sleeping and after each wake-up, so a request that comes
        // after open() passes straight through. The gate does not close again.
        opened_.wait(lock, [this] { return open_; });
    }
    void open() {
        {
            // Setting the flag under the mutex keeps a waiter from checking it, missing the
            // notification and then sleeping for good. The lock is released before notifying, so a
            // woken thread can take it at once.
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// A server's answers: 200, each once `gate` is open.
std::function<int(int)> acceptOnceOpen(Gate& gate) {
    // Holds the gate by reference, so the gate must be declared before the server and outlive it.
    // The wait has no time limit: a test has to open the gate before the server is destroyed, or
    // an answer may stay blocked.
    return [&gate](int) {
        gate.wait();
        return 200;
    };
}

TEST_F(DesktopAnalyticsSdkTest, AcceptedUploadSendsJsonLinesInOrderAndEmptiesTheQueue) {
    LoopbackServer server([](int) { return 200; });
    ef::DesktopAnalyticsSdk sdk(writer);
    ASSERT_EQ(eftest::failureOf(sdk.configure(settings(server.endpoint()))), "");
    logNumbered(sdk, 0, 3);
    EXPECT_TRUE(server.bodies().empty());  // queued, not sent, until a flush
    flushAndWait(sdk);
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{lines(0, 3)}));
    EXPECT_TRUE(sdk.queue().empty());
    EXPECT_EQ(queueFile(), "");
}

// Configured a second time (the same data folder, an endpoint now), it reads its queue file no second time.
TEST_F(DesktopAnalyticsSdkTest, ConfiguredTwiceItKeepsAndSendsEachEventOnce) {
    LoopbackServer server([](int) { return 200; });
    ef::DesktopAnalyticsSdk sdk(writer);
    ASSERT_EQ(eftest::failureOf(sdk.configure(settings(""))), "");
    logNumbered(sdk, 0, 2);
    ASSERT_EQ(eftest::failureOf(sdk.configure(settings(server.endpoint()))), "");
    EXPECT_EQ(sdk.queue().size(), 2u);
    EXPECT_EQ(queueFile(), lines(0, 2));
    EXPECT_TRUE(sdk.waitForUploads(10s));
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{lines(0, 2)}));
}

TEST_F(DesktopAnalyticsSdkTest, OnlyTheRequestsAnsweredWith2xxAreRemoved) {
    LoopbackServer server([](int request) { return request == 0 ? 204 : 503; });
    ef::DesktopAnalyticsSdk sdk(writer);
    auto s = settings(server.endpoint());
    s.maxEventsPerUpload = 2;
    ASSERT_EQ(eftest::failureOf(sdk.configure(s)), "");
    logNumbered(sdk, 0, 5);
    flushAndWait(sdk);
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{lines(0, 2), lines(2, 4)}));  // stops at the refusal
    EXPECT_EQ(queueFile(), lines(2, 5));
}

TEST_F(DesktopAnalyticsSdkTest, RefusedUploadKeepsEventsAndRetriesAfterADoublingDelay) {
    bool accept = false;
    LoopbackServer server([&](int) { return accept ? 200 : 500; });
    ef::DesktopAnalyticsSdk sdk(writer);
    auto s = settings(server.endpoint());
    s.firstRetryDelay = 1000ms;
    s.maxRetryDelay = 3000ms;
    ASSERT_EQ(eftest::failureOf(sdk.configure(s)), "");
    logNumbered(sdk, 0, 2);

    // Requests seen after each flush, with the clock moved on by `advance` before it.
    struct Step {
        std::chrono::milliseconds advance;
        std::size_t requests;
    };
    const Step steps[] = {
        {0ms, 1},     // fails: next try in 1 s
        {0ms, 1},     // held back
        {999ms, 1},   // still held back
        {1ms, 2},     // fails: next try in 2 s
        {1500ms, 2},  // held back
        {500ms, 3},   // fails: next try in 3 s (the longest delay)
        {3000ms, 4},  // fails again: still 3 s
    };
    for (const Step& step : steps) {
        now += step.advance;
        flushAndWait(sdk);
        EXPECT_EQ(server.bodies().size(), step.requests);
    }
    EXPECT_EQ(sdk.queue().size(), 2u);
    EXPECT_TRUE(log.contains("failed (HTTP 500): 2 event(s) kept, next try in 3000 ms"));

    accept = true;
    now += 3000ms;
    flushAndWait(sdk);
    EXPECT_TRUE(sdk.queue().empty());
    EXPECT_FALSE(sdk.isWaitingToRetry());
}

TEST_F(DesktopAnalyticsSdkTest, UnreachableEndpointKeepsTheEvents) {
    std::string endpoint;
    {
        LoopbackServer closed([](int) { return 200; });
        endpoint = closed.endpoint();
    }  // the port is closed now
    ef::DesktopAnalyticsSdk sdk(writer);
    ASSERT_EQ(eftest::failureOf(sdk.configure(settings(endpoint))), "");
    logNumbered(sdk, 0, 2);
    flushAndWait(sdk);
    EXPECT_EQ(queueFile(), lines(0, 2));
    EXPECT_TRUE(sdk.isWaitingToRetry());
    EXPECT_TRUE(log.contains("analytics: upload to " + endpoint + " failed ("));
}

// Whether the last run had no endpoint or ended with its upload unanswered (and so cut short).
TEST_F(DesktopAnalyticsSdkTest, EventsLeftByTheLastRunAreSentAtStartUp) {
    for (const bool silentEndpoint : {false, true}) {
        SCOPED_TRACE(silentEndpoint ? "upload cut short" : "no endpoint");
        std::filesystem::remove(folder.path() / ef::DesktopAnalyticsSdk::kQueueFileName);
        {
            Gate gate;
            LoopbackServer silent(acceptOnceOpen(gate));
            {
                ef::DesktopAnalyticsSdk last(writer);
                ASSERT_EQ(
                    eftest::failureOf(last.configure(settings(silentEndpoint ? silent.endpoint() : ""))), "");
                logNumbered(last, 0, 2);
                last.flush();  // without an endpoint nothing is sent, and nothing is lost
                EXPECT_EQ(last.queue().size(), 2u);
            }
            EXPECT_EQ(queueFile(), lines(0, 2));
            gate.open();
        }
        LoopbackServer server([](int) { return 200; });
        ef::DesktopAnalyticsSdk next(writer);
        ASSERT_EQ(eftest::failureOf(next.configure(settings(server.endpoint()))), "");
        EXPECT_TRUE(next.waitForUploads(10s));
        EXPECT_EQ(server.bodies(), (std::vector<std::string>{lines(0, 2)}));
        EXPECT_TRUE(next.queue().empty());
    }
}

TEST_F(DesktopAnalyticsSdkTest, AFullQueueDropsTheOldestAndCountsThemInTheLog) {
    ef::DesktopAnalyticsSdk sdk(writer);
    auto s = settings("");
    s.maxQueuedEvents = 3;
    ASSERT_EQ(eftest::failureOf(sdk.configure(s)), "");
    logNumbered(sdk, 0, 5);
    EXPECT_EQ(queueFile(), lines(2, 5));
    EXPECT_EQ(sdk.droppedCount(), 2);
    EXPECT_TRUE(log.contains("queue full (3 events): dropped 1 oldest, 2 dropped since start-up"));
}

TEST_F(DesktopAnalyticsSdkTest, UnconfiguredItKeepsEventsInMemoryOnly) {
    ef::DesktopAnalyticsSdk sdk(writer);
    sdk.logEvent("level_start", {{"level", 0}});
    sdk.flush();
    EXPECT_FALSE(sdk.queue().isDurable());
    EXPECT_EQ(sdk.queue().events(), (std::vector<ef::AnalyticsEvent>{{"level_start", {{"level", 0}}}}));
    EXPECT_TRUE(log.contains(R"(analytics: queued {"name":"level_start","parameters":{"level":0}})"));
}

TEST_F(DesktopAnalyticsSdkTest, BadSettingsAreRefusedWithTheSettingNamed) {
    struct BadCase {
        std::string endpoint;
        std::filesystem::path dataDir;
        std::string mentions;
    };
    const BadCase cases[] = {
        {"ftp://127.0.0.1/events", folder.path(), "\"ftp://127.0.0.1/events\""},
        {"127.0.0.1:8080/events", folder.path(), "\"127.0.0.1:8080/events\""},
        {"http://", folder.path(), "\"http://\""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.endpoint + " " + c.dataDir.string());
        ef::DesktopAnalyticsSdk sdk(writer);
        auto s = settings(c.endpoint);
        s.dataDir = c.dataDir;
        const std::string error = eftest::failureOf(sdk.configure(s));
        EXPECT_NE(error, "");
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST_F(DesktopAnalyticsSdkTest, AnEndpointThatDoesNotAnswerNeverHoldsUpTheCaller) {
    Gate gate;
    LoopbackServer server(acceptOnceOpen(gate));
    ef::DesktopAnalyticsSdk sdk(writer);
    ASSERT_EQ(eftest::failureOf(sdk.configure(settings(server.endpoint()))), "");
    logNumbered(sdk, 0, 2);
    sdk.flush();  // returns with the request unanswered
    EXPECT_TRUE(sdk.isUploading());
    logNumbered(sdk, 2, 3);
    sdk.flush();  // queued behind the first request, still without waiting
    EXPECT_EQ(sdk.queue().size(), 3u) << "nothing leaves the queue before it is accepted";
    EXPECT_EQ(queueFile(), lines(0, 3));

    gate.open();
    EXPECT_TRUE(sdk.waitForUploads(10s));
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{lines(0, 2), lines(2, 3)}));
    EXPECT_TRUE(sdk.queue().empty());
    EXPECT_EQ(queueFile(), "");
}

// The uploader going away while the endpoint holds its answer cuts the transfer short, well inside the
// request's timeout, and reports nothing; the SDK going away so keeps the events queued for the next run.
TEST_F(DesktopAnalyticsSdkTest, GoingAwayDuringATransferCutsItShort) {
    Gate gate;
    LoopbackServer server(acceptOnceOpen(gate));
    constexpr auto kTimeout = 60s;
    const auto waitForTheRequest = [&server] {
        for (int i = 0; i < 1000 && server.bodies().empty(); ++i) std::this_thread::sleep_for(10ms);
        ASSERT_FALSE(server.bodies().empty()) << "the request never arrived";
    };
    Clock::time_point goingAway;
    {
        ef::AnalyticsUploader uploader;
        uploader.send(server.endpoint(), kTimeout, {{lines(0, 1), 1}});
        waitForTheRequest();
        EXPECT_FALSE(uploader.idle()) << "the answer is held";
        goingAway = Clock::now();
    }
    EXPECT_LT(Clock::now() - goingAway, kTimeout / 2) << "cut short, not waited out";

    {
        ef::DesktopAnalyticsSdk sdk(writer);
        auto s = settings(server.endpoint());
        s.uploadTimeout = kTimeout;
        ASSERT_EQ(eftest::failureOf(sdk.configure(s)), "");
        logNumbered(sdk, 0, 2);
        sdk.flush();
        EXPECT_TRUE(sdk.isUploading());
    }
    EXPECT_EQ(queueFile(), lines(0, 2));
    gate.open();
}

TEST_F(DesktopAnalyticsSdkTest, EventsDroppedByTheCapWhileOnTheirWayAreNotCountedTwice) {
    Gate gate;
    LoopbackServer server(acceptOnceOpen(gate));
    ef::DesktopAnalyticsSdk sdk(writer);
    auto s = settings(server.endpoint());
    s.maxQueuedEvents = 3;
    ASSERT_EQ(eftest::failureOf(sdk.configure(s)), "");
    logNumbered(sdk, 0, 3);
    sdk.flush();             // 0..2 on their way
    logNumbered(sdk, 3, 5);  // the cap drops 0 and 1 meanwhile
    gate.open();
    EXPECT_TRUE(sdk.waitForUploads(10s));
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{lines(0, 3)}));
    EXPECT_EQ(queueFile(), lines(3, 5)) << "of the three accepted only event 2 was still queued";
}

TEST_F(DesktopAnalyticsSdkTest, AQueueFileThatCannotBeUsedIsWarnedAboutOnceAndEventsStayInMemory) {
    std::filesystem::create_directory(folder.path() / ef::DesktopAnalyticsSdk::kQueueFileName);  // in its way
    ef::DesktopAnalyticsSdk sdk(writer);
    EXPECT_EQ(eftest::failureOf(sdk.configure(settings(""))), "");
    EXPECT_EQ(log.count("kept in memory for this run"), 1);
    EXPECT_TRUE(log.contains((folder.path() / ef::DesktopAnalyticsSdk::kQueueFileName).string()));
    EXPECT_FALSE(sdk.queue().isDurable());
    logNumbered(sdk, 0, 3);
    EXPECT_EQ(sdk.queue().size(), 3u);
    EXPECT_EQ(log.count("kept in memory for this run"), 1) << "once, not per event";
}

}  // namespace
