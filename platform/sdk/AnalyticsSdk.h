#pragma once
// The mobile analytics SDK as the game sees it: a shared instance that queues named events and sends its
// queue on request. Main thread only.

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

    // The process-wide instance: the installed one, or the desktop implementation (DesktopAnalyticsSdk).
    static AnalyticsSdk& shared();
    // Installs the instance shared() returns (not owned; null restores the desktop one).
    static void install(AnalyticsSdk* sdk);
};

}  // namespace ef
