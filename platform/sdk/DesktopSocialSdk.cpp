#include "platform/sdk/DesktopSocialSdk.h"

#include <memory>

#include "platform/core/Log.h"

namespace ef {

namespace {

// Completion comes at the second frame end after the request: the end of the asking frame, then the next.
constexpr int kFrameEndsUntilReady = 2;

std::unique_ptr<DesktopSocialSdk>& processSdk() {
    static std::unique_ptr<DesktopSocialSdk> sdk = std::make_unique<DesktopSocialSdk>();
    return sdk;
}

SocialSdk*& installed() {
    static SocialSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

SocialSdk& SocialSdk::shared() { return installed() ? *installed() : DesktopSocialSdk::processInstance(); }

void SocialSdk::install(SocialSdk* sdk) { installed() = sdk; }

DesktopSocialSdk& DesktopSocialSdk::processInstance() { return *processSdk(); }

void DesktopSocialSdk::resetProcessInstanceForTests() { processSdk() = std::make_unique<DesktopSocialSdk>(); }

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
