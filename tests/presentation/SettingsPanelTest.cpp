// The settings panel and what puts the settings into effect: steps held to their ranges and grids, the
// frame caps in turn, every change stored and applied at once (haptics, frame rate, the stick, the
// frame-time label), and the frame-time label's reading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "presentation/FrameTimeLabel.h"
#include "presentation/SettingsPanel.h"
#include "services/HapticFeedback.h"
#include "services/PlayerSettings.h"
#include "services/SettingsApplier.h"

namespace {

// Members are built in declaration order, so world must stay first: the store, the stick and the
// label entity are all taken from it.
struct PanelScene : ::testing::Test {
    ef::World world;
    ef::SettingsStore& store = world.module<ef::SettingsStore>();
    ef::Joystick* stick = &world.createEntity("Stick").addComponent<ef::Joystick>();
    ef::Entity& frameTime = world.createEntity("FrameTime");
    SettingsApplier* applier = nullptr;
    SettingsPanel* panel = nullptr;

    PanelScene() {
        ef::Entity& controls = world.createEntity("Controls");
        applier = &controls.addComponent<SettingsApplier>();
        applier->joystick = stick;
        applier->frameTimeLabel = &frameTime;
        ef::Entity& panelEntity = world.createEntity("Settings");
        // The entity is switched off before the panel is added, so the panel begins hidden and the
        // tests call Show before they read a row.
        panelEntity.setActive(false);
        panel = &panelEntity.addComponent<SettingsPanel>();
        panel->applier = applier;
        // One text per row, added in Row order, because value() uses the Row itself as the index
        // into values.
        for (int row = 0; row < SettingsPanel::kRowCount; ++row) {
            panel->values.emplace_back(
                world.createEntity("Value" + std::to_string(row)).addComponent<ef::Text>());
        }
    }
    // The target frame rate belongs to the application and not to the world, so a cap chosen in
    // one test would last into the next without this reset.
    ~PanelScene() override { ef::application::setTargetFrameRate(ef::application::kDefaultFrameRate); }
    std::string value(SettingsPanel::Row row) const { return panel->values[row]->text; }
};

TEST_F(PanelScene, StepsStayOnTheirGridAndWithinTheirRanges) {
    panel->Show();
    EXPECT_EQ(value(SettingsPanel::kMasterVolume), "100%");
    panel->ChangeMasterVolume(1);
    EXPECT_EQ(value(SettingsPanel::kMasterVolume), "100%") << "held at the top";
    // Taking 0.1 from 1.0 seven times in doubles ends slightly above 0.3. The exact comparison
    // with the stored number below therefore passes only if each step is put back on the grid.
    for (int i = 0; i < 7; ++i) panel->ChangeMasterVolume(-1);
    EXPECT_EQ(value(SettingsPanel::kMasterVolume), "30%") << "seven tenths down, no drift";
    EXPECT_EQ(store.number(PlayerSettings::kMasterVolume), 0.3) << "stored at once";
    // Only three of these five steps fit below 30%; the other two must leave the value at 0%.
    for (int i = 0; i < 5; ++i) panel->ChangeMasterVolume(-1);
    EXPECT_EQ(value(SettingsPanel::kMasterVolume), "0%");

    for (int i = 0; i < 20; ++i) panel->ChangeJoystickSize(1);
    EXPECT_EQ(value(SettingsPanel::kJoystickSize), "160%");
    for (int i = 0; i < 3; ++i) panel->ChangeJoystickDeadZone(1);
    EXPECT_EQ(value(SettingsPanel::kJoystickDeadZone), "25%") << "from 10% in steps of 5";
    EXPECT_FLOAT_EQ(stick->size, 1.6f) << "the stick takes them at once";
    EXPECT_FLOAT_EQ(stick->deadZone, 0.25f);

    // The list begins and ends with 60 FPS to show that the choices wrap round. Each pass checks
    // the current cap before moving on.
    const std::vector<std::string> caps = {"60 FPS", "120 FPS", "NO CAP", "30 FPS", "60 FPS"};
    for (const std::string& cap : caps) {
        EXPECT_EQ(value(SettingsPanel::kFrameCap), cap);
        // std::stoi reads the leading digits and stops at the space, so "120 FPS" gives 120. "NO
        // CAP" has no digits and would throw, so it is replaced by "0", the rate that stands for
        // no cap.
        EXPECT_EQ(ef::application::targetFrameRate(), std::stoi(cap == "NO CAP" ? "0" : cap));
        panel->NextFrameCap();
    }
}

// The order matters: the applier's start comes first, then each toggle is checked against the
// object it controls. Vibration reads ON while no vibrator exists yet, so it takes two toggles,
// off and on again, before one is created.
TEST_F(PanelScene, TogglesSwitchWhatTheyNameAtOnce) {
    world.step();  // the applier's start: the stored settings, haptics left as the menu set them
    EXPECT_EQ(HapticFeedback::of(world).vibrator, nullptr);
    EXPECT_FALSE(frameTime.activeSelf());
    panel->Show();
    EXPECT_EQ(value(SettingsPanel::kVibration), "ON");
    panel->ToggleVibration();
    EXPECT_EQ(value(SettingsPanel::kVibration), "OFF");
    EXPECT_EQ(HapticFeedback::of(world).vibrator, nullptr);
    panel->ToggleVibration();
    EXPECT_NE(HapticFeedback::of(world).vibrator, nullptr) << "switched on by the player";
    panel->ToggleFrameTime();
    EXPECT_TRUE(frameTime.activeSelf());
    panel->ToggleCameraShake();
    panel->ToggleFullscreen();
    EXPECT_EQ(value(SettingsPanel::kCameraShake), "OFF");
    EXPECT_EQ(value(SettingsPanel::kFullscreen), "ON");
    EXPECT_EQ(store.flag(PlayerSettings::kFullscreen), true) << "the runner reads it from the store";

    // A start with vibration stored off switches haptics off, even after the menu switched them on.
    panel->ToggleVibration();
    // This switches haptics on without going through the panel, so the store still says off. Apply
    // must then let the stored value win.
    HapticFeedback::of(world).SetVibrationOn(true);
    applier->Apply();
    EXPECT_EQ(HapticFeedback::of(world).vibrator, nullptr);
}

// The label stays empty until half a second of frames has gone by, then shows their mean in
// milliseconds with one decimal: 1/60 s reads as 16.7 ms.
TEST(FrameTimeLabel, ShowsTheMeanFrameOfTheLastHalfSecond) {
    ef::World world;
    ef::Text& text = world.createEntity("FrameTime").addComponent<ef::Text>();
    text.entity().addComponent<FrameTimeLabel>();
    world.stepSeconds(0.45f, 1.0f / 60.0f);
    EXPECT_EQ(text.text, "") << "not before half a second";
    world.stepSeconds(0.1f, 1.0f / 60.0f);
    EXPECT_EQ(text.text, "16.7 ms");
    world.stepSeconds(1.2f, 0.04f);  // the last half second all of 40 ms frames
    EXPECT_EQ(text.text, "40.0 ms");
}

}  // namespace
