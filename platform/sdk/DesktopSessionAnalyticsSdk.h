#pragma once
// The second analytics SDK of desktop builds: records each initialisation in the log and as an event in
// the analytics queue.

#include <utility>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SessionAnalyticsSdk.h"

namespace ef {

class DesktopSessionAnalyticsSdk final : public SessionAnalyticsSdk {
public:
    // Event recorded in the analytics queue.
    static constexpr const char* kInitialiseEvent = "session_analytics_initialise";

    // Records into what `recorder` gives at the time of each record.
    explicit DesktopSessionAnalyticsSdk(AnalyticsRecorder recorder) : recorder_(std::move(recorder)) {}

    void initialise() override;
    // How many times it was initialised.
    int initialiseCount() const { return initialiseCount_; }

private:
    AnalyticsRecorder recorder_;
    int initialiseCount_ = 0;
};

}  // namespace ef
