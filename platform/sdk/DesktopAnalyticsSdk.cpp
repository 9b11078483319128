/*
 * Keeps events in a queue and uploads them in batches while they stay queued, so a failed upload
 * loses nothing. flush() cuts batches from the part of the queue not yet on its way, and
 * collectUploads() later applies the outcome to the queue and the retry delay. Two counters tie
 * the uploader's plain event counts to queue positions, so code that removes events from the front
 * must adjust them too.
 */
#include "platform/sdk/DesktopAnalyticsSdk.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/AnalyticsUpload.h"

namespace ef {

namespace {

std::string describe(const AnalyticsEvent& event) {
    return AnalyticsQueue::toJsonLine(event);
}

}  // namespace

Result<> DesktopAnalyticsSdk::configure(const AnalyticsSettings& settings) {
    if (!settings.endpoint.empty() && !isUploadEndpoint(settings.endpoint)) {
        return Error::because("analytics endpoint \"" + settings.endpoint +
                              "\": expected an http:// or https:// address");
    }
    // An upload size of 0 would leave flush() looping for good, since its batches would hold no
    // events.
    if (settings.maxQueuedEvents == 0 || settings.maxEventsPerUpload == 0)
        return Error::because("analytics settings: the queue cap and the upload size must be at least 1");
    // Uploads under way were started under the old settings; their events are still queued and go again.
    uploader_.abandon();
    goneOnTheirWay_ = 0;
    onTheirWay_ = 0;
    if (!settings.dataDir.empty()) {
        if (Result<Done> opened = queue_.open(settings.dataDir / kQueueFileName); !opened) {
            // Progress does not depend on analytics: the game runs on, its events kept for this run only.
            log::warning(opened.error().line() + "; analytics events are kept in memory for this run");
        }
    }
    settings_ = settings;
    retryDelay_ = std::chrono::milliseconds{0};
    retryAt_.reset();
    // Events read from the queue file or a lower cap can put the queue over its limit, so it is
    // trimmed before flush() cuts batches.
    enforceCap();
    flush();
    return Done{};
}

void DesktopAnalyticsSdk::logEvent(std::string_view name, AnalyticsParameters parameters) {
    // Accepted events leave the queue first, so the cap does not count them as dropped.
    collectUploads();
    AnalyticsEvent event{std::string(name), std::move(parameters)};
    log::info("analytics: queued " + describe(event));
    queue_.append(event);
    enforceCap();
}

void DesktopAnalyticsSdk::enforceCap() {
    if (queue_.size() <= settings_.maxQueuedEvents) return;
    const std::size_t excess = queue_.size() - settings_.maxQueuedEvents;
    queue_.removeOldest(excess);
    // The oldest events are the ones on their way, so the drop hits those first. With a cap of
    // 100, 103 queued and 2 on their way, 3 are dropped: onTheirWay_ falls to 0 and
    // goneOnTheirWay_ rises by 2.
    const std::size_t wereOnTheirWay = std::min(excess, onTheirWay_);
    onTheirWay_ -= wereOnTheirWay;
    goneOnTheirWay_ += wereOnTheirWay;
    dropped_ += static_cast<std::int64_t>(excess);
    log::warning("analytics: queue full (" + std::to_string(settings_.maxQueuedEvents) +
                 " events): dropped " + std::to_string(excess) + " oldest, " + std::to_string(dropped_) +
                 " dropped since start-up");
}

std::chrono::steady_clock::time_point DesktopAnalyticsSdk::now() const {
    return settings_.clock ? settings_.clock() : std::chrono::steady_clock::now();
}

bool DesktopAnalyticsSdk::isWaitingToRetry() const {
    // At the exact moment of retryAt_ the wait is over.
    return retryAt_ && now() < *retryAt_;
}

void DesktopAnalyticsSdk::flush() {
    queue_.takeWriteReport();
    collectUploads();
    if (settings_.endpoint.empty() || isWaitingToRetry()) return;  // the events stay queued for a later flush
    std::vector<AnalyticsUploader::Batch> batches;
    // Starts behind the events already on their way. With 250 waiting and 100 per upload, the
    // batches hold 100, 100 and 50.
    while (onTheirWay_ < queue_.size()) {
        const std::size_t count = std::min(queue_.size() - onTheirWay_, settings_.maxEventsPerUpload);
        batches.push_back({queue_.asJsonLines(onTheirWay_, count), count});
        onTheirWay_ += count;
    }
    if (!batches.empty()) uploader_.send(settings_.endpoint, settings_.uploadTimeout, std::move(batches));
}

bool DesktopAnalyticsSdk::waitForUploads(std::chrono::milliseconds timeout) {
    const bool ended = uploader_.waitUntilIdle(timeout);
    collectUploads();
    return ended;
}

void DesktopAnalyticsSdk::collectUploads() {
    const AnalyticsUploader::Report report = uploader_.takeReport();
    if (report.accepted > 0) {
        // Accepted events are settled before those given back, because settle() counts from the
        // oldest event on its way. A success also clears the delay before a failure in the same
        // report is recorded, so that failure starts again from firstRetryDelay.
        settle(report.accepted, true);
        log::info("analytics: " + std::to_string(report.accepted) + " event(s) accepted by " +
                  settings_.endpoint);
        retryDelay_ = std::chrono::milliseconds{0};
        retryAt_.reset();
    }
    settle(report.givenBack, false);
    if (!report.failure.empty()) recordFailure(report.failure);
}

void DesktopAnalyticsSdk::settle(std::size_t count, bool accepted) {
    // Events the cap has dropped are used up first, as they were the oldest. If 2 are gone and 5
    // are accepted, only 3 are removed from the queue; removing 5 would delete 2 events that were
    // never accepted.
    const std::size_t gone = std::min(count, goneOnTheirWay_);
    goneOnTheirWay_ -= gone;
    const std::size_t present = std::min(count - gone, onTheirWay_);
    onTheirWay_ -= present;
    if (accepted) queue_.removeOldest(present);
}

void DesktopAnalyticsSdk::recordFailure(const std::string& reason) {
    // With a first delay of 1000 ms and a maximum of 5000, failures in a row wait 1000, 2000,
    // 4000, then 5000 ms.
    retryDelay_ = retryDelay_.count() == 0 ? settings_.firstRetryDelay
                                           : std::min(retryDelay_ * 2, settings_.maxRetryDelay);
    retryAt_ = now() + retryDelay_;
    log::warning("analytics: upload to " + settings_.endpoint + " failed (" + reason +
                 "): " + std::to_string(queue_.size()) + " event(s) kept, next try in " +
                 std::to_string(retryDelay_.count()) + " ms");
}

}  // namespace ef
