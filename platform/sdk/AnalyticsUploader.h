#pragma once
// Sends analytics uploads on a thread of its own, so that a slow or silent endpoint never holds up a frame.
// Batches go one after another, in the order given. After a batch that failed, nothing more is sent until
// the owner has taken the report: the batches still waiting, and any given meanwhile, are given back.
// The owner (DesktopAnalyticsSdk) keeps the events in its durable queue until a report says they were
// accepted, so delivery is at least once whatever happens to the process.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/AnalyticsUpload.h"

namespace ef {

class AnalyticsUploader {
public:
    struct Batch {
        std::string body;        // JSON Lines
        std::size_t events = 0;  // events in the body
    };
    // What became of the batches since the last report, in event counts, oldest first: the accepted
    // ones, then the ones given back.
    struct Report {
        std::size_t accepted = 0;
        std::size_t givenBack = 0;
        std::string failure;  // why the failed batch failed; empty when none did
    };

    // How one batch goes out: blocks until the answer, the timeout or the cancellation (asked every so
    // often).
    using Transfer = std::function<UploadResult(const std::string& endpoint, const std::string& body,
                                                std::chrono::milliseconds timeout,
                                                const std::function<bool()>& cancelled)>;

    // Uploads over HTTP(S) (uploadEvents), or through `transfer` (tests use a stand-in).
    explicit AnalyticsUploader(Transfer transfer = uploadEvents) : transfer_(std::move(transfer)) {}
    // Cuts short the upload under way and sends nothing more.
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Queues batches for `endpoint`; each request may take up to `timeout`. Returns at once.
    void send(const std::string& endpoint, std::chrono::milliseconds timeout, std::vector<Batch> batches);
    // The report since the last one; taking a failure lets sending resume.
    Report takeReport();
    // Forgets every batch, the one under way included (cut short), and the report.
    void abandon();
    // Nothing waiting or under way.
    bool idle() const;
    // Waits up to `timeout` until idle; whether it is.
    bool waitUntilIdle(std::chrono::milliseconds timeout) const;

private:
    struct Job {
        std::string endpoint;
        std::chrono::milliseconds timeout;
        Batch batch;
    };
    void run();
    void giveBackWaiting();

    Transfer transfer_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Job> waiting_;
    bool sending_ = false;
    bool stopping_ = false;
    std::uint64_t generation_ = 0;  // advanced by abandon(): the upload under way no longer counts
    Report report_;
    std::thread thread_;  // started by the first send
};

}  // namespace ef
