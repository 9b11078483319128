#include "platform/sdk/DesktopAnalyticsSdk.h"

#include <algorithm>
#include <memory>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsUpload.h"

namespace ef {

namespace {

std::unique_ptr<DesktopAnalyticsSdk>& processSdk() {
    static std::unique_ptr<DesktopAnalyticsSdk> sdk = std::make_unique<DesktopAnalyticsSdk>();
    return sdk;
}

std::string describe(const AnalyticsEvent& event) { return AnalyticsQueue::toJsonLine(event); }

}  // namespace

DesktopAnalyticsSdk& DesktopAnalyticsSdk::processInstance() { return *processSdk(); }

void DesktopAnalyticsSdk::resetProcessInstanceForTests() { processSdk() = std::make_unique<DesktopAnalyticsSdk>(); }

bool DesktopAnalyticsSdk::configure(const AnalyticsSettings& settings, std::string* error) {
    if (!settings.endpoint.empty() && !isUploadEndpoint(settings.endpoint)) {
        if (error) *error = "analytics endpoint \"" + settings.endpoint + "\": expected an http:// or https:// address";
        return false;
    }
    if (settings.maxQueuedEvents == 0 || settings.maxEventsPerUpload == 0) {
        if (error) *error = "analytics settings: the queue cap and the upload size must be at least 1";
        return false;
    }
    if (!settings.dataDir.empty() && !queue_.open(settings.dataDir / kQueueFileName, error)) return false;
    settings_ = settings;
    retryDelay_ = std::chrono::milliseconds{0};
    retryAt_.reset();
    enforceCap();
    flush();
    return true;
}

void DesktopAnalyticsSdk::logEvent(std::string_view name, AnalyticsParameters parameters) {
    AnalyticsEvent event{std::string(name), std::move(parameters)};
    log::info("analytics: queued " + describe(event));
    queue_.append(event);
    enforceCap();
}

void DesktopAnalyticsSdk::enforceCap() {
    if (queue_.size() <= settings_.maxQueuedEvents) return;
    const std::size_t excess = queue_.size() - settings_.maxQueuedEvents;
    queue_.removeOldest(excess);
    dropped_ += static_cast<std::int64_t>(excess);
    log::warning("analytics: queue full (" + std::to_string(settings_.maxQueuedEvents) + " events): dropped " +
                 std::to_string(excess) + " oldest, " + std::to_string(dropped_) + " dropped since start-up");
}

std::chrono::steady_clock::time_point DesktopAnalyticsSdk::now() const {
    return settings_.clock ? settings_.clock() : std::chrono::steady_clock::now();
}

bool DesktopAnalyticsSdk::isWaitingToRetry() const { return retryAt_ && now() < *retryAt_; }

void DesktopAnalyticsSdk::flush() {
    if (settings_.endpoint.empty() || queue_.empty()) return;
    if (isWaitingToRetry()) return;  // the events stay queued for the next flush after the delay
    while (!queue_.empty()) {
        const std::size_t count = std::min(queue_.size(), settings_.maxEventsPerUpload);
        const UploadResult result =
            uploadEvents(settings_.endpoint, queue_.oldestAsJsonLines(count), settings_.uploadTimeout);
        if (!result.accepted) {
            recordFailure(result.status ? "HTTP " + std::to_string(result.status) : result.error);
            return;
        }
        queue_.removeOldest(count);
        log::info("analytics: " + std::to_string(count) + " event(s) accepted by " + settings_.endpoint);
        retryDelay_ = std::chrono::milliseconds{0};
        retryAt_.reset();
    }
}

void DesktopAnalyticsSdk::recordFailure(const std::string& reason) {
    retryDelay_ = retryDelay_.count() == 0 ? settings_.firstRetryDelay
                                           : std::min(retryDelay_ * 2, settings_.maxRetryDelay);
    retryAt_ = now() + retryDelay_;
    log::warning("analytics: upload to " + settings_.endpoint + " failed (" + reason + "): " +
                 std::to_string(queue_.size()) + " event(s) kept, next try in " +
                 std::to_string(retryDelay_.count()) + " ms");
}

}  // namespace ef
