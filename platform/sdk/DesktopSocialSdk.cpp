#include "platform/sdk/DesktopSocialSdk.h"

#include "platform/core/Log.h"

namespace ef {

namespace {

// Completion comes at the second frame end after the request: the end of the asking frame, then the next.
constexpr int kFrameEndsUntilReady = 2;

}  // namespace

void DesktopSocialSdk::initialise(SocialSdkCallbacks callbacks) {
    log::info("social SDK: initialise");
    recorder().logEvent(kInitialiseEvent, {});
    callbacks_ = std::move(callbacks);
    framesUntilReady_ = kFrameEndsUntilReady;
}

void DesktopSocialSdk::activateApp() {
    // Recorded either way: the log and the queue show what the game asked.
    if (!initialised_) {
        log::warning("social SDK: app activated before initialisation completed");
    } else {
        log::info("social SDK: app activated");
    }
    recorder().logEvent(kActivateAppEvent, {});
}

void DesktopSocialSdk::onFrameEnd() {
    if (framesUntilReady_ == 0 || --framesUntilReady_ > 0) return;
    initialised_ = true;
    log::info("social SDK: initialised");
    // Moved out first: the callback may initialise again.
    const auto onComplete = std::move(callbacks_.onInitComplete);
    callbacks_ = {};
    if (onComplete) onComplete();
}

}  // namespace ef
