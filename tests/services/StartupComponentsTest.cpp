// The SDK start-up components in a running world: the social SDK's later completion, activations on
// resume only once it is ready, surviving scene loads, and the second analytics SDK's start.

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/DesktopSessionAnalyticsSdk.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/sdk/OutsideSdks.h"
#include "services/Corvane_Game_Analytics.h"
#include "services/ServicesComponents.h"
#include "services/UIFeedbackType.h"
#include "services/Vessaro_Plugin.h"
#include "tests/services/RecordingAnalytics.h"

namespace {

// Runs the two SDK start-up components in a headless world and reads what happened from the events
// that the desktop SDKs send to RecordingAnalytics. Loading the "boot" scene creates the
// components, the first step starts them, and a later step completes the social SDK, so the tests
// depend on exactly how many frames they step between checks. The "level" scene has neither
// component and serves to show what outlives a scene change.
bool boot(ef::World& w) {
    w.createEntity("Sdk").addComponent<Vessaro_Plugin>();
    w.createEntity("Analytics").addComponent<Corvane_Game_Analytics>();
    return true;
}

class StartupComponentsTest : public ::testing::Test {
protected:
    // Only registers the scenes; each test loads "boot" itself, so it can look at the state before
    // the first frame.
    void SetUp() override {
        world.scenes().add("boot", boot);
        world.scenes().add("level", [](ef::World& w) {
            w.createEntity("Ground");
            return true;
        });
    }
    ef::SocialSdk& social() { return ef::OutsideSdks::of(world).social(); }
    int sessionInitialiseCount() {
        // The cast is to a reference, so it throws if the world holds some other session SDK, and
        // the test fails instead of reading a wrong count.
        return dynamic_cast<ef::DesktopSessionAnalyticsSdk&>(ef::OutsideSdks::of(world).sessionAnalytics())
            .initialiseCount();
    }

    int recorded(const char* name) const {
        int n = 0;
        for (const auto& event : analytics.events) n += event.name == name ? 1 : 0;
        return n;
    }

    // Declared before the recorder, which installs itself in this world's SDKs and takes itself
    // out again in its destructor; members are destroyed in reverse order, so the world is still
    // there then.
    ef::World world;
    RecordingAnalytics analytics{world};  // where the desktop SDKs record what they are asked
};

TEST_F(StartupComponentsTest, SocialSdkIsReadyOnlyInALaterFrameAndResumesBeforeThatReportNothing) {
    ASSERT_TRUE(world.loadSceneNow("boot"));
    world.step();  // first frame: both components start
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kInitialiseEvent), 1);
    EXPECT_FALSE(social().isInitialised());

    world.setApplicationPaused(true);
    world.setApplicationPaused(false);  // resumed before the SDK is ready
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kActivateAppEvent), 0);

    // The second frame is the one that completes the initialisation.
    world.step();
    ASSERT_TRUE(social().isInitialised());
    world.setApplicationPaused(true);
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kActivateAppEvent), 0);  // a pause reports nothing
    world.setApplicationPaused(false);
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kActivateAppEvent), 1);
}

TEST_F(StartupComponentsTest, SocialSdkObjectSurvivesSceneLoadsAndStartsOnce) {
    ASSERT_TRUE(world.loadSceneNow("boot"));
    world.step();
    world.loadScene("level");
    world.stepFrames(3);
    EXPECT_NE(world.findByName("Sdk"), nullptr);
    // This entity must be gone, which proves that the old scene was really unloaded and that "Sdk"
    // did not just stay along with it.
    EXPECT_EQ(world.findByName("Analytics"), nullptr);
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kInitialiseEvent), 1);
}

TEST_F(StartupComponentsTest, CompletionAfterTheComponentIsGoneIsHarmless) {
    ASSERT_TRUE(world.loadSceneNow("boot"));
    world.step();
    // The component has asked for initialisation by now, but the completion has not yet arrived.
    world.destroy(*world.findByName("Sdk"));
    world.stepFrames(2);  // the completion callback finds its component missing
    EXPECT_TRUE(social().isInitialised());
}

TEST_F(StartupComponentsTest, SecondAnalyticsSdkStartsBeforeTheFirstFrame) {
    ASSERT_TRUE(world.loadSceneNow("boot"));
    // Loading the scene alone starts nothing; the start belongs to the first step.
    EXPECT_EQ(sessionInitialiseCount(), 0);
    world.step();
    EXPECT_EQ(sessionInitialiseCount(), 1);
    EXPECT_EQ(recorded(ef::DesktopSessionAnalyticsSdk::kInitialiseEvent), 1);
    world.stepFrames(5);
    EXPECT_EQ(sessionInitialiseCount(), 1);
}

TEST_F(StartupComponentsTest, EachWorldStartsAndRecordsIntoItsOwnSdks) {
    ef::World other;
    other.scenes().add("boot", boot);
    RecordingAnalytics otherAnalytics(other);
    ASSERT_TRUE(world.loadSceneNow("boot"));
    world.stepFrames(2);
    ASSERT_TRUE(social().isInitialised());
    EXPECT_FALSE(ef::OutsideSdks::of(other).social().isInitialised()) << "the other world has not started";
    EXPECT_TRUE(otherAnalytics.events.empty());

    ASSERT_TRUE(other.loadSceneNow("boot"));
    other.stepFrames(2);
    EXPECT_TRUE(ef::OutsideSdks::of(other).social().isInitialised());
    // Only the second world is paused and resumed, so its recorder must gain one activation while
    // the fixture's count stays at 0.
    other.setApplicationPaused(true);
    other.setApplicationPaused(false);
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kInitialiseEvent), 1);
    EXPECT_EQ(recorded(ef::DesktopSocialSdk::kActivateAppEvent), 0) << "the other world's resume";
    // Counted by hand because recorded() looks only at the fixture's own recorder.
    int otherActivations = 0;
    for (const auto& event : otherAnalytics.events)
        otherActivations += event.name == ef::DesktopSocialSdk::kActivateAppEvent;
    EXPECT_EQ(otherActivations, 1);
}

TEST(ServicesComponents, SceneFilesCanNameTheTypesAndFeedbackKinds) {
    ef::ComponentRegistry registry;
    registerServicesComponents(registry);
    for (const char* name : {"GameEvents", "Vessaro_Plugin", "Corvane_Game_Analytics"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
    const auto* kinds = registry.findEnum(typeid(UIFeedbackType));
    ASSERT_NE(kinds, nullptr);
    EXPECT_EQ(kinds->names.size(), 7u);
}

}  // namespace
