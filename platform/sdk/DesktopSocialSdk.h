#pragma once
// The social SDK of desktop builds: there is no network to join, so it records what it is asked (in the
// log and as events in the analytics queue) and completes its initialisation at the end of the frame after
// the one that asked, like the device SDK that answers later.

#include <utility>

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace ef {

class DesktopSocialSdk final : public SocialSdk {
public:
    // Events recorded in the analytics queue.
    static constexpr const char* kInitialiseEvent = "social_sdk_initialise";
    static constexpr const char* kActivateAppEvent = "social_sdk_activate_app";

    // Records into what `recorder` gives at the time of each record.
    explicit DesktopSocialSdk(AnalyticsRecorder recorder) : recorder_(std::move(recorder)) {}

    void initialise(SocialSdkCallbacks callbacks) override;
    bool isInitialised() const override { return initialised_; }
    // Records the activation (with a warning when initialisation has not completed yet).
    void activateApp() override;
    void onFrameEnd() override;

private:
    AnalyticsSdk& recorder() const { return recorder_(); }

    AnalyticsRecorder recorder_;
    bool initialised_ = false;
    int framesUntilReady_ = 0;  // frame ends left before a pending initialisation completes; 0: none pending
    SocialSdkCallbacks callbacks_;
};

}  // namespace ef
