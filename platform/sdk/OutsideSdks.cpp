/*
 * Chooses, for each of three SDKs, the installed one if there is one and otherwise a desktop one
 * created on first request. An installed SDK only hides the desktop one, which keeps its state for
 * when null is installed.
 */
#include "platform/sdk/OutsideSdks.h"

#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/DesktopSessionAnalyticsSdk.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/store/DurableWriter.h"

namespace ef {

OutsideSdks::OutsideSdks(World& world) : Module(world), writer_(world.module<DurableWriter>()) {}

OutsideSdks::~OutsideSdks() = default;

AnalyticsSdk& OutsideSdks::analytics() {
    if (analytics_) return *analytics_;
    if (!desktopAnalytics_) desktopAnalytics_ = std::make_unique<DesktopAnalyticsSdk>(writer_);
    return *desktopAnalytics_;
}

SessionAnalyticsSdk& OutsideSdks::sessionAnalytics() {
    if (sessionAnalytics_) return *sessionAnalytics_;
    if (!desktopSessionAnalytics_) {
        // The lambda looks up analytics() whenever it is called, so an analytics SDK installed
        // later receives the later records.
        desktopSessionAnalytics_ =
            std::make_unique<DesktopSessionAnalyticsSdk>([this]() -> AnalyticsSdk& { return analytics(); });
    }
    return *desktopSessionAnalytics_;
}

SocialSdk& OutsideSdks::social() {
    if (social_) return *social_;
    if (!desktopSocial_)
        desktopSocial_ =
            std::make_unique<DesktopSocialSdk>([this]() -> AnalyticsSdk& { return analytics(); });
    return *desktopSocial_;
}

void OutsideSdks::onFrameEnd() {
    // Only the SDK in use is told, and none is created just for the frame end.
    if (social_) {
        social_->onFrameEnd();
    } else if (desktopSocial_) {
        desktopSocial_->onFrameEnd();
    }
}

}  // namespace ef
