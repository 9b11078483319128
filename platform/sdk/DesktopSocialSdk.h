#pragma once
// The social SDK of desktop builds: there is no network to join, so it records what it is asked (in the
// log and as events in the analytics queue) and completes its initialisation at the end of the frame after
// the one that asked, like the device SDK that answers later.

#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace ef {

class DesktopSocialSdk final : public SocialSdk {
public:
    // Events recorded in the analytics queue.
    static constexpr const char* kInitialiseEvent = "social_sdk_initialise";
    static constexpr const char* kActivateAppEvent = "social_sdk_activate_app";

    // Records into `recorder` (null: AnalyticsSdk::shared() at the time of each record).
    explicit DesktopSocialSdk(AnalyticsSdk* recorder = nullptr) : recorder_(recorder) {}

    void initialise(SocialSdkCallbacks callbacks) override;
    bool isInitialised() const override { return initialised_; }
    // Records the activation (with a warning when initialisation has not completed yet).
    void activateApp() override;
    void onFrameEnd() override;

    // The process-wide instance that SocialSdk::shared() falls back to.
    static DesktopSocialSdk& processInstance();
    // Puts the process-wide instance back to its starting state (tests only).
    static void resetProcessInstanceForTests();

private:
    AnalyticsSdk& recorder() const { return recorder_ ? *recorder_ : AnalyticsSdk::shared(); }

    AnalyticsSdk* recorder_;
    bool initialised_ = false;
    int framesUntilReady_ = 0;  // frame ends left before a pending initialisation completes; 0: none pending
    SocialSdkCallbacks callbacks_;
};

}  // namespace ef
