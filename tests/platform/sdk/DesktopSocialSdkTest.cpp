// The desktop social SDK: initialisation completes at the end of the frame after the request, callbacks
// run once, and every request is recorded.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/sdk/OutsideSdks.h"
#include "platform/store/DurableWriter.h"

namespace {

TEST(DesktopSocialSdk, InitialisationCompletesAtTheEndOfTheNextFrameAndCallsBackOnce) {
    ef::World world;
    ef::DesktopAnalyticsSdk recorder(world.module<ef::DurableWriter>());
    ef::DesktopSocialSdk sdk([&recorder]() -> ef::AnalyticsSdk& { return recorder; });
    ef::OutsideSdks::of(world).install(&sdk);  // the world's frame ends drive it
    int completions = 0;

    sdk.initialise({[&] { ++completions; }, nullptr, nullptr});
    world.step();  // the frame that asked
    EXPECT_FALSE(sdk.isInitialised());
    world.step();
    EXPECT_TRUE(sdk.isInitialised());
    world.stepFrames(3);
    EXPECT_EQ(completions, 1);
    ef::OutsideSdks::of(world).install(static_cast<ef::SocialSdk*>(nullptr));

    sdk.activateApp();
    std::vector<std::string> names;
    for (const auto& event : recorder.queue().events()) names.push_back(event.name);
    EXPECT_EQ(names, (std::vector<std::string>{ef::DesktopSocialSdk::kInitialiseEvent,
                                               ef::DesktopSocialSdk::kActivateAppEvent}));
}

}  // namespace
