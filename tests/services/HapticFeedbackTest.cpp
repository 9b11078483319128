// Switching feedback on and off, the vibration of each kind on the phone and on the gamepad, and the
// plugin's lazy handles (through a bridge with no Java behind it; the real JVM runs in java_bridge).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/RecordingHaptics.h"
#include "services/AndroidVibrationPlugin.h"
#include "services/HapticFeedback.h"
#include "services/HapticsVibrator.h"
#include "services/IAndroidVibrator.h"
#include "tests/services/RecordingJavaBridge.h"

namespace {

using Journal = std::vector<std::string>;

// The journal of a first light impact, written as RecordingJavaBridge writes it: the sort of call,
// the name, then the numbers passed. The first five entries fetch the handles and pass on the
// context, which happens once; only the last is repeated by later vibrations.
const Journal kFirstVibrationLight = {"findClass corvane.vibrator.morvel.vibrator.CorvaneVibrator",
                                      "static getInstance",
                                      "findClass net.edgefall.player.EdgefallActivity",
                                      "field currentActivity",
                                      "call SetContext",
                                      "call Vibrate 30 160"};

class HapticFeedbackTest : public ::testing::Test {
protected:
    // The plugin's handles are static members, so they outlive a test and would let the next one
    // skip its lookups. They are also reset afterwards, while the bridge still exists, because
    // they point into an array inside it.
    void SetUp() override { AndroidVibrationPlugin::ResetForTests(); }
    void TearDown() override { SetUp(); }

    // Feedback on with the phone's vibrator, whatever this build's platform.
    void switchOnAndroid() { haptics().vibrator = std::make_unique<IAndroidVibrator>(); }

    HapticFeedback& haptics() { return HapticFeedback::of(world); }

    // The order of these members matters, since they are destroyed in reverse: the device
    // uninstalls from a world that is still alive, and the bridge stays installed until the world
    // is gone.
    RecordingJavaBridge bridge;
    ef::World world;
    ef::RecordingHaptics device{world};  // the haptics the desktop vibrator reaches
};

// Uses an impact that vibrates on both the phone and the desktop haptics, so the silence can only
// come from feedback being off. With no vibrator set, not even the plugin class is looked up.
TEST_F(HapticFeedbackTest, OffUntilSwitchedOnAndTouchesNoJavaHandle) {
    haptics().Vibrate(UIFeedbackType::ImpactHeavy);
    EXPECT_TRUE(bridge.journal.empty());
    EXPECT_TRUE(device.requests.empty());
    EXPECT_FALSE(AndroidVibrationPlugin::_pluginClass);
    EXPECT_FALSE(AndroidVibrationPlugin::_pluginObject);
    EXPECT_FALSE(AndroidVibrationPlugin::_activityContext);
}

TEST_F(HapticFeedbackTest, SwitchingOnTwiceKeepsTheSameHapticsVibrator) {
    haptics().SetVibrationOn(true);
    IVibrator* first = haptics().vibrator.get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<HapticsVibrator*>(first), nullptr);
    haptics().SetVibrationOn(true);
    // Generate() is called in between to check that it, too, leaves the existing vibrator in place
    // rather than making another.
    haptics().Generate();
    EXPECT_EQ(haptics().vibrator.get(), first);
}

// The vibrator belongs to a world's HapticFeedback. The other world is switched on and then off
// again to show that neither step reaches the first world, whose heavy impact still makes exactly
// one request.
TEST_F(HapticFeedbackTest, EachWorldSwitchesItsOwnFeedback) {
    ef::World other;
    haptics().SetVibrationOn(true);
    EXPECT_EQ(HapticFeedback::of(other).vibrator, nullptr) << "switched on in the first world only";
    HapticFeedback::of(other).Vibrate(UIFeedbackType::ImpactHeavy);
    EXPECT_TRUE(device.requests.empty());
    HapticFeedback::of(other).SetVibrationOn(true);
    HapticFeedback::of(other).SetVibrationOn(false);
    ASSERT_NE(haptics().vibrator, nullptr) << "switching the other world off leaves this one on";
    haptics().Vibrate(UIFeedbackType::ImpactHeavy);
    EXPECT_EQ(device.requests.size(), 1u);
}

// Switching off drops the world's vibrator, while the handles are static in the plugin and stay.
// Code that switches feedback off must therefore not expect the Java side to be released.
TEST_F(HapticFeedbackTest, SwitchingOffSilencesButKeepsTheJavaHandles) {
    switchOnAndroid();
    haptics().Vibrate(UIFeedbackType::ImpactLight);
    ASSERT_EQ(bridge.journal, kFirstVibrationLight);

    bridge.journal.clear();
    haptics().SetVibrationOn(false);
    haptics().Vibrate(UIFeedbackType::ImpactLight);
    EXPECT_EQ(haptics().vibrator, nullptr);
    EXPECT_TRUE(bridge.journal.empty());
    EXPECT_TRUE(AndroidVibrationPlugin::_pluginClass);
    EXPECT_TRUE(AndroidVibrationPlugin::_pluginObject);
    EXPECT_TRUE(AndroidVibrationPlugin::_activityContext);
}

// Each kind (and values outside the enumeration) with the vibration it must make, if any.
struct KindCase {
    UIFeedbackType type;
    std::optional<std::pair<int, int>> vibration;  // time in ms, amplitude 1..255
};
// One table serves both the phone test and the desktop test, so the two cannot drift apart. The
// phone gets the amplitude as it stands and the desktop gets it divided by 255: 210 becomes about
// 0.82, and 255 becomes 1.
const KindCase kKinds[] = {
    {UIFeedbackType::Selection, std::nullopt},       {UIFeedbackType::ImpactLight, {{30, 160}}},
    {UIFeedbackType::ImpactMedium, {{30, 210}}},     {UIFeedbackType::ImpactHeavy, {{50, 255}}},
    {UIFeedbackType::Success, std::nullopt},         {UIFeedbackType::Warning, std::nullopt},
    {UIFeedbackType::Error, std::nullopt},           {static_cast<UIFeedbackType>(7), std::nullopt},
    {static_cast<UIFeedbackType>(-1), std::nullopt},
};

TEST_F(HapticFeedbackTest, PhoneVibratesOnlyForImpactsWithTheirLengthAndAmplitude) {
    switchOnAndroid();
    haptics().Vibrate(UIFeedbackType::ImpactLight);  // handles in place: later calls are one "Vibrate" each
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        bridge.journal.clear();
        haptics().Vibrate(kind.type);
        // A kind without a vibration expects an empty journal: no call at all, rather than a call
        // with zero length or amplitude.
        const Journal expected = kind.vibration
                                     ? Journal{"call Vibrate " + std::to_string(kind.vibration->first) + " " +
                                               std::to_string(kind.vibration->second)}
                                     : Journal{};
        EXPECT_EQ(bridge.journal, expected);
    }
}

TEST_F(HapticFeedbackTest, TheDevicesHapticsVibrateWithTheSameLengthAndStrength) {
    haptics().SetVibrationOn(true);
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind.type));
        device.requests.clear();
        haptics().Vibrate(kind.type);
        // Leaves the round before the optional is dereferenced below, which would be undefined
        // behaviour for a kind without a vibration.
        if (!kind.vibration) {
            EXPECT_TRUE(device.requests.empty());
            continue;
        }
        ASSERT_EQ(device.requests.size(), 1u);
        EXPECT_EQ(device.requests[0].milliseconds, kind.vibration->first);
        EXPECT_FLOAT_EQ(device.requests[0].strength, static_cast<float>(kind.vibration->second) / 255.0f);
    }
    EXPECT_TRUE(bridge.journal.empty());  // the desktop never reaches for Java
}

// The log line belongs to the creation of the plugin class, not to vibrating, so the second
// vibration must add neither a lookup nor a line.
TEST_F(HapticFeedbackTest, FirstVibrationLogsPluginClassOnceAndLaterOnesOnlyVibrate) {
    switchOnAndroid();
    ef::LogCapture log;
    haptics().Vibrate(UIFeedbackType::ImpactLight);
    EXPECT_EQ(bridge.journal, kFirstVibrationLight);
    EXPECT_EQ(log.count("Plugin class created"), 1);

    bridge.journal.clear();
    log.clear();
    haptics().Vibrate(UIFeedbackType::ImpactLight);
    EXPECT_EQ(bridge.journal, (Journal{"call Vibrate 30 160"}));
    EXPECT_EQ(log.count("Plugin class created"), 0);
}

// A step that fails once, and what the first and the second vibration then do.
struct FailureCase {
    const char* name;
    // Must equal a whole journal entry, numbers included, because the bridge compares the full
    // text: "call Vibrate" alone would fail nothing.
    std::string failingStep;
    Journal first;
    Journal second;  // after the step works again
};

TEST_F(HapticFeedbackTest, AFailedStepEndsTheRequestAndOnlyMissingStepsAreRetried) {
    const std::string pluginClass = "findClass corvane.vibrator.morvel.vibrator.CorvaneVibrator";
    const std::string activityClass = "findClass net.edgefall.player.EdgefallActivity";
    // Each second journal shows what the first attempt kept. After getInstance fails, the plugin
    // class is not looked up again. After the activity field fails, the activity class is looked
    // up once more, so that class is not kept, while the plugin object is. After SetContext fails,
    // the next request goes straight to Vibrate.
    const FailureCase cases[] = {
        {"plugin class missing", pluginClass, {pluginClass}, kFirstVibrationLight},
        {"getInstance fails",
         "static getInstance",
         {pluginClass, "static getInstance"},
         {"static getInstance", activityClass, "field currentActivity", "call SetContext",
          "call Vibrate 30 160"}},
        {"no current activity",
         "field currentActivity",
         {pluginClass, "static getInstance", activityClass, "field currentActivity"},
         {activityClass, "field currentActivity", "call SetContext", "call Vibrate 30 160"}},
        {"SetContext fails (not called again)",
         "call SetContext",
         {pluginClass, "static getInstance", activityClass, "field currentActivity", "call SetContext"},
         {"call Vibrate 30 160"}},
        {"Vibrate fails", "call Vibrate 30 160", kFirstVibrationLight, {"call Vibrate 30 160"}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, handles from the previous case would skip the very step that is
        // meant to fail.
        AndroidVibrationPlugin::ResetForTests();
        switchOnAndroid();
        bridge.journal.clear();
        bridge.failing = {c.failingStep};
        haptics().Vibrate(UIFeedbackType::ImpactLight);
        EXPECT_EQ(bridge.journal, c.first);

        bridge.journal.clear();
        bridge.failing.clear();
        haptics().Vibrate(UIFeedbackType::ImpactLight);
        EXPECT_EQ(bridge.journal, c.second);
    }
}

}  // namespace
