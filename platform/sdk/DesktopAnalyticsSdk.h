#pragma once
// The analytics SDK of desktop builds. Every event is logged and appended to the durable queue
// (`analytics-queue.jsonl` in the data folder); flush() hands the queue to a background uploader
// (AnalyticsUploader) that posts it to the configured endpoint in requests of JSON Lines, and only what a
// 2xx answer accepted is removed, once the main thread learns of it (at the next event, flush or
// waitForUploads). A failed upload keeps the events and holds further uploads back for a delay that
// doubles with each failure. The queue is capped: beyond the cap the oldest events are dropped, and the log
// counts them. Unconfigured, or when the queue file cannot be used, events stay in memory.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AnalyticsSettings.h"
#include "platform/sdk/AnalyticsUploader.h"

namespace ef {

class DesktopAnalyticsSdk final : public AnalyticsSdk {
public:
    // Name of the queue file inside the data folder.
    static constexpr const char* kQueueFileName = "analytics-queue.jsonl";

    // Queues its events durably through `writer`, which must outlive it (OutsideSdks passes its world's).
    explicit DesktopAnalyticsSdk(DurableWriter& writer) : queue_(writer) {}

    // Applies settings: opens the queue in `dataDir` (keeping events already queued; the queue file it
    // uses already is not read again) and sends what it holds when an endpoint is set. An error naming the
    // setting on bad settings. A queue file that cannot be used (a read-only folder, a folder another
    // running copy holds) is warned about once; events are then kept in memory.
    Result<> configure(const AnalyticsSettings& settings);

    void logEvent(std::string_view name, AnalyticsParameters parameters) override;
    // Starts sending what is queued and not yet on its way, unless there is no endpoint or a retry delay is
    // still running. Never waits for the network (nor for the disk).
    void flush() override;
    // Waits up to `timeout` for the uploads under way to end, then takes their outcome. Whether they ended.
    bool waitForUploads(std::chrono::milliseconds timeout);
    // Whether uploads are on their way.
    bool isUploading() const { return !uploader_.idle(); }

    const AnalyticsQueue& queue() const { return queue_; }
    const AnalyticsSettings& settings() const { return settings_; }
    // Events dropped by the cap since start-up.
    std::int64_t droppedCount() const { return dropped_; }
    // Whether a failed upload holds uploads back at the moment.
    bool isWaitingToRetry() const;

private:
    std::chrono::steady_clock::time_point now() const;
    void enforceCap();
    void recordFailure(const std::string& reason);
    // Applies the uploader's report: removes the accepted events, takes back the rest.
    void collectUploads();
    // `count` of the events on their way are settled; accepted ones leave the queue.
    void settle(std::size_t count, bool accepted);

    AnalyticsSettings settings_;
    AnalyticsQueue queue_;
    std::int64_t dropped_ = 0;
    std::chrono::milliseconds retryDelay_{0};  // the delay after the next failure; 0 before any failure
    std::optional<std::chrono::steady_clock::time_point> retryAt_;  // no upload before this
    // Events on their way, oldest first: the first `goneOnTheirWay_` of them have since been dropped by
    // the cap, the next `onTheirWay_` are the oldest events of the queue.
    std::size_t goneOnTheirWay_ = 0;
    std::size_t onTheirWay_ = 0;
    AnalyticsUploader uploader_;
};

}  // namespace ef
