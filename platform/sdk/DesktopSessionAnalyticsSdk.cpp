#include "platform/sdk/DesktopSessionAnalyticsSdk.h"

#include <memory>

#include "platform/core/Log.h"

namespace ef {

namespace {

std::unique_ptr<DesktopSessionAnalyticsSdk>& processSdk() {
    static std::unique_ptr<DesktopSessionAnalyticsSdk> sdk = std::make_unique<DesktopSessionAnalyticsSdk>();
    return sdk;
}

SessionAnalyticsSdk*& installed() {
    static SessionAnalyticsSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

SessionAnalyticsSdk& SessionAnalyticsSdk::shared() {
    return installed() ? *installed() : DesktopSessionAnalyticsSdk::processInstance();
}

void SessionAnalyticsSdk::install(SessionAnalyticsSdk* sdk) { installed() = sdk; }

DesktopSessionAnalyticsSdk& DesktopSessionAnalyticsSdk::processInstance() { return *processSdk(); }

void DesktopSessionAnalyticsSdk::resetProcessInstanceForTests() {
    processSdk() = std::make_unique<DesktopSessionAnalyticsSdk>();
}

void DesktopSessionAnalyticsSdk::initialise() {
    ++initialiseCount_;
    log::info("session analytics SDK: initialise");
    (recorder_ ? *recorder_ : AnalyticsSdk::shared()).logEvent(kInitialiseEvent, {});
}

}  // namespace ef
