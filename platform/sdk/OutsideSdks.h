#pragma once
// The outside SDKs of one world: the analytics SDK, the second (session) analytics SDK and the social SDK.
// Each is this world's desktop implementation, made on first use, unless the application has installed
// another for the world (a device's, or a test's recorder). Two worlds in one process never share an SDK
// or its state. The desktop SDKs record what they are asked into this world's analytics SDK. At the end of
// every frame the social SDK completes pending work and runs its callbacks on the main thread.

#include <memory>

#include "platform/core/Module.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/SessionAnalyticsSdk.h"
#include "platform/sdk/SocialSdk.h"

namespace ef {

class DesktopAnalyticsSdk;
class DurableWriter;
class DesktopSessionAnalyticsSdk;
class DesktopSocialSdk;

class OutsideSdks final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::OutsideSdks;
    explicit OutsideSdks(World& world);
    ~OutsideSdks() override;

    // The SDKs of `world`, made on first use.
    static OutsideSdks& of(World& world) { return world.module<OutsideSdks>(); }

    AnalyticsSdk& analytics();
    SessionAnalyticsSdk& sessionAnalytics();
    SocialSdk& social();

    // Installs the SDK this world uses from now on (not owned: it must outlive its use here); null puts
    // the world's desktop one back.
    void install(AnalyticsSdk* sdk) { analytics_ = sdk; }
    void install(SessionAnalyticsSdk* sdk) { sessionAnalytics_ = sdk; }
    void install(SocialSdk* sdk) { social_ = sdk; }

    // Calls the social SDK's onFrameEnd, once one is in use.
    void onFrameEnd() override;

private:
    DurableWriter& writer_;  // the desktop analytics queue's; a module that goes after this one
    AnalyticsSdk* analytics_ = nullptr;
    SessionAnalyticsSdk* sessionAnalytics_ = nullptr;
    SocialSdk* social_ = nullptr;
    std::unique_ptr<DesktopAnalyticsSdk> desktopAnalytics_;
    std::unique_ptr<DesktopSessionAnalyticsSdk> desktopSessionAnalytics_;
    std::unique_ptr<DesktopSocialSdk> desktopSocial_;
};

}  // namespace ef
