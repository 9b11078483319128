// The uploader on its own, with a stand-in for the HTTP transfer that the test answers and holds: what
// it reports after failures, while it sends, when it is abandoned mid-transfer, and what counts as accepted.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/AnalyticsUpload.h"
#include "platform/sdk/AnalyticsUploader.h"
#include "tests/platform/sdk/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;
using ef::AnalyticsUploader;

// Answers each transfer with the next status of its script (200 when the script has run out); while held,
// a transfer waits (asking its cancellation as a real one does) until released or cancelled.
class StandInTransfer {
public:
    // Statuses are matched by position: with {200, 500} the first transfer gets 200, the second
    // 500 and the third onwards 200.
    explicit StandInTransfer(std::vector<long> statuses) : statuses_(std::move(statuses)) {}

    // The returned function keeps a pointer to this object, so the object must outlive the
    // uploader that calls it. The tests declare it first, so it is destroyed last.
    AnalyticsUploader::Transfer transfer() {
        return [this](const std::string&, const std::string& body, std::chrono::milliseconds,
                      const std::function<bool()>& cancelled) {
            std::unique_lock<std::mutex> lock(mutex_);
            bodies_.push_back(body);
            inFlight_ = true;
            // Wakes awaitTransfer(). The wait below gives up the mutex, so the test can call
            // release() or bodies() meanwhile, and its 1 ms timeout is what notices a release or a
            // cancellation, as neither notifies.
            changed_.notify_all();
            while (held_ && !cancelled()) changed_.wait_for(lock, 1ms);
            inFlight_ = false;
            wasCancelled_ = cancelled();
            // The index is taken after the wait, so it fits this body only while transfers run one
            // at a time.
            const std::size_t n = bodies_.size() - 1;
            const long status = n < statuses_.size() ? statuses_[n] : 200;
            // A cancelled transfer still answers with its scripted status, so a test can show that
            // the uploader ignores even a 200 once abandoned.
            return ef::UploadResult{status >= 200 && status < 300, status, {}};
        };
    }
    // Call this before send(); otherwise the transfer may be over before the test looks.
    void hold() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = true;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
    }
    // Waits until a transfer is under way.
    void awaitTransfer() {
        std::unique_lock<std::mutex> lock(mutex_);
        // This waits for a state, not an event: a transfer that has already ended is missed and
        // the wait fails after 10 s, so hold() comes first.
        ASSERT_TRUE(changed_.wait_for(lock, 10s, [this] { return inFlight_; }));
    }
    std::vector<std::string> bodies() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }
    bool wasCancelled() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return wasCancelled_;
    }

private:
    std::vector<long> statuses_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> bodies_;
    bool held_ = false;
    bool inFlight_ = false;
    bool wasCancelled_ = false;
};

// Reports count events, not batches, so each body here adds 2 to a total.
std::vector<AnalyticsUploader::Batch> batches(std::initializer_list<const char*> bodies) {
    std::vector<AnalyticsUploader::Batch> out;
    for (const char* body : bodies) out.push_back({body, 2});  // two events each
    return out;
}

TEST(AnalyticsUploader, AfterAFailureNothingIsSentAndEverythingIsGivenBackUntilTheReportIsTaken) {
    // "a" gets 200 and "b" gets 500; "c" or "d" would get 200, so only the uploader's own
    // restraint keeps them back.
    StandInTransfer stand({200, 500});
    AnalyticsUploader uploader(stand.transfer());
    uploader.send("http://h/e", 1s, batches({"a", "b", "c"}));
    ASSERT_TRUE(uploader.waitUntilIdle(10s));
    uploader.send("http://h/e", 1s, batches({"d"}));  // arrives while the failure is held
    ASSERT_TRUE(uploader.waitUntilIdle(10s));
    EXPECT_EQ(stand.bodies(), (std::vector<std::string>{"a", "b"})) << "c waited, d came after the failure";

    const AnalyticsUploader::Report report = uploader.takeReport();
    EXPECT_EQ(report.accepted, 2u);
    // Three batches of two events: 3 × 2 = 6.
    EXPECT_EQ(report.givenBack, 6u) << "b, the waiting c and the later d";
    EXPECT_EQ(report.failure, "HTTP 500");
    const AnalyticsUploader::Report again = uploader.takeReport();
    EXPECT_EQ(again.accepted, 0u) << "a report is given once";
    EXPECT_EQ(again.givenBack, 0u);
    EXPECT_EQ(again.failure, "");

    uploader.send("http://h/e", 1s, batches({"e"}));  // the failure taken: sending resumes
    ASSERT_TRUE(uploader.waitUntilIdle(10s));
    EXPECT_EQ(stand.bodies().back(), "e");
    // 2 and not 4, since the events of "a" went out with the first report.
    EXPECT_EQ(uploader.takeReport().accepted, 2u);
}

TEST(AnalyticsUploader, ItIsNotIdleWhileATransferIsUnderWay) {
    StandInTransfer stand({});
    AnalyticsUploader uploader(stand.transfer());
    stand.hold();
    uploader.send("http://h/e", 1s, batches({"a"}));
    stand.awaitTransfer();
    EXPECT_FALSE(uploader.idle());
    EXPECT_FALSE(uploader.waitUntilIdle(20ms));
    stand.release();
    ASSERT_TRUE(uploader.waitUntilIdle(10s));
    EXPECT_TRUE(uploader.idle());
}

TEST(AnalyticsUploader, AbandoningCutsTheTransferShortAndItsAnswerCountsForNothing) {
    StandInTransfer stand({});
    AnalyticsUploader uploader(stand.transfer());
    stand.hold();
    uploader.send("http://h/e", 1s, batches({"a", "b"}));
    stand.awaitTransfer();
    // The transfer is never released here, so cancellation is its only way out of the wait.
    uploader.abandon();
    ASSERT_TRUE(uploader.waitUntilIdle(10s));
    EXPECT_TRUE(stand.wasCancelled());
    const AnalyticsUploader::Report report = uploader.takeReport();
    EXPECT_EQ(report.accepted, 0u) << "what was under way no longer counts";
    EXPECT_EQ(report.givenBack, 0u) << "and the waiting batch is forgotten, not given back";
    EXPECT_EQ(stand.bodies(), std::vector<std::string>{"a"});
}

TEST(AnalyticsUploader, DestroyedDuringATransferItEndsAtOnce) {
    StandInTransfer stand({});
    stand.hold();
    {
        AnalyticsUploader uploader(stand.transfer());
        uploader.send("http://h/e", 1s, batches({"a"}));
        stand.awaitTransfer();
    }  // the destructor cancels and joins: the test would hang here otherwise
    EXPECT_TRUE(stand.wasCancelled());
}

TEST(AnalyticsUpload, OnlyA2xxAnswerIsAccepted) {
    // 299 and 300 sit on either side of the limit.
    const long statuses[] = {200, 204, 299, 300, 301, 304, 400, 500};
    // The n-th request gets the n-th status, so each pass of the loop must make exactly one
    // request; an extra one would shift the rest and run past the array.
    LoopbackServer server([&](int n) { return static_cast<int>(statuses[n]); });
    for (const long status : statuses) {
        const ef::UploadResult result = ef::uploadEvents(server.endpoint(), "{}\n", 5s);
        EXPECT_EQ(result.status, status);
        // Checking the upper limit is enough, as no status in the list is below 200.
        EXPECT_EQ(result.accepted, status < 300) << status;
    }
}

}  // namespace
