#pragma once
// The second analytics SDK of desktop builds: records each initialisation in the log and as an event in
// the analytics queue.

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SessionAnalyticsSdk.h"

namespace ef {

class DesktopSessionAnalyticsSdk final : public SessionAnalyticsSdk {
public:
    // Event recorded in the analytics queue.
    static constexpr const char* kInitialiseEvent = "session_analytics_initialise";

    // Records into `recorder` (null: AnalyticsSdk::shared() at the time of each record).
    explicit DesktopSessionAnalyticsSdk(AnalyticsSdk* recorder = nullptr) : recorder_(recorder) {}

    void initialise() override;
    // How many times it was initialised.
    int initialiseCount() const { return initialiseCount_; }

    // The process-wide instance that SessionAnalyticsSdk::shared() falls back to.
    static DesktopSessionAnalyticsSdk& processInstance();
    // Puts the process-wide instance back to its starting state (tests only).
    static void resetProcessInstanceForTests();

private:
    AnalyticsSdk* recorder_;
    int initialiseCount_ = 0;
};

}  // namespace ef
