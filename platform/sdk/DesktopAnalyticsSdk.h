#pragma once
// The analytics SDK of desktop builds. Every event is logged and appended to the durable queue
// (`analytics-queue.jsonl` in the data folder); flush() uploads the queue to the configured endpoint in
// requests of JSON Lines and removes only what a 2xx answer accepted. A failed upload keeps the events and
// holds further uploads back for a delay that doubles with each failure. The queue is capped: beyond the
// cap the oldest events are dropped, and the log counts them. Unconfigured, events stay in memory.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/AnalyticsQueue.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/AnalyticsSettings.h"

namespace ef {

class DesktopAnalyticsSdk final : public AnalyticsSdk {
public:
    // Name of the queue file inside the data folder.
    static constexpr const char* kQueueFileName = "analytics-queue.jsonl";

    DesktopAnalyticsSdk() = default;

    // Applies settings: opens the queue in `dataDir` (keeping events already queued) and sends what it
    // holds when an endpoint is set. False, with `error` naming the file or the setting, on bad settings.
    bool configure(const AnalyticsSettings& settings, std::string* error = nullptr);

    void logEvent(std::string_view name, AnalyticsParameters parameters) override;
    // Uploads the queue unless there is no endpoint or a retry delay is still running.
    void flush() override;

    const AnalyticsQueue& queue() const { return queue_; }
    const AnalyticsSettings& settings() const { return settings_; }
    // Events dropped by the cap since start-up.
    std::int64_t droppedCount() const { return dropped_; }
    // Whether a failed upload holds uploads back at the moment.
    bool isWaitingToRetry() const;

    // The process-wide instance that AnalyticsSdk::shared() falls back to.
    static DesktopAnalyticsSdk& processInstance();
    // Puts the process-wide instance back to unconfigured and empty (tests only).
    static void resetProcessInstanceForTests();

private:
    std::chrono::steady_clock::time_point now() const;
    void enforceCap();
    void recordFailure(const std::string& reason);

    AnalyticsSettings settings_;
    AnalyticsQueue queue_;
    std::int64_t dropped_ = 0;
    std::chrono::milliseconds retryDelay_{0};  // the delay after the next failure; 0 before any failure
    std::optional<std::chrono::steady_clock::time_point> retryAt_;  // no upload before this
};

}  // namespace ef
