#pragma once
// Settings of the desktop analytics SDK, given once at start-up (the runner fills them from its command
// line).

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace ef {

struct AnalyticsSettings {
    // Folder of the durable queue file; empty keeps the queue in memory only.
    std::filesystem::path dataDir;
    // "http://..." or "https://..." address that receives uploads; empty means no upload (events stay
    // queued).
    std::string endpoint;
    // Most events kept; beyond it the oldest are dropped (and counted in the log). Typical: 10000.
    std::size_t maxQueuedEvents = 10000;
    // Most events sent in one request.
    std::size_t maxEventsPerUpload = 500;
    // Wait before the first retry after a failed upload; it doubles with every failure up to maxRetryDelay.
    std::chrono::milliseconds firstRetryDelay{1000};
    std::chrono::milliseconds maxRetryDelay{300000};
    // Longest an upload may take, connection included; the call blocks at most this long per request.
    std::chrono::milliseconds uploadTimeout{5000};
    // Clock of the retry delays; null is the steady clock (tests set their own).
    std::function<std::chrono::steady_clock::time_point()> clock;
};

}  // namespace ef
