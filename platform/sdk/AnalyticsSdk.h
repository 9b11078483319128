#pragma once
// The mobile analytics SDK as the game sees it: it queues named events and sends its queue on request. Each
// world has its own (OutsideSdks). Main thread only.

#include <functional>
#include <string_view>

#include "platform/sdk/AnalyticsEvent.h"

namespace ef {

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Queues an event; it is kept until the analytics service has accepted it.
    virtual void logEvent(std::string_view name, AnalyticsParameters parameters) = 0;
    // Sends the queued events now (as far as the service accepts them).
    virtual void flush() = 0;
};

// Where a desktop SDK records what it is asked: an analytics SDK, looked up at each record.
using AnalyticsRecorder = std::function<AnalyticsSdk&()>;

}  // namespace ef
