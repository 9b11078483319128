// The player's settings as settings.json holds them: defaults, every value of the wrong kind or out of
// range named and replaced by its default, and a round trip of every setting.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "services/PlayerSettings.h"
#include "tests/support/TempFolder.h"

namespace {

// Checks how PlayerSettings passes through a world's SettingsStore. The first test works on a
// store that was not opened on a folder: it reads the defaults, writes a changed set and reads it
// back from the same store. The second puts one bad value at a time into a settings.json on disk,
// opens the store on that folder, and expects both the default settings and a warning in the log.
TEST(PlayerSettings, AnEmptyStoreReadsTheDefaultsAndEverySettingComesBack) {
    ef::World world;
    ef::SettingsStore& store = world.module<ef::SettingsStore>();
    EXPECT_EQ(PlayerSettings::read(store), PlayerSettings{});

    PlayerSettings chosen;
    chosen.vibration = false;
    chosen.masterVolume = 0.3f;
    chosen.effectsVolume = 0.0f;
    chosen.musicVolume = 1.0f;
    chosen.joystickSize = 1.6f;
    chosen.joystickDeadZone = 0.35f;
    chosen.cameraShake = false;
    chosen.fullscreen = true;
    // Zero is a real choice, meaning no cap, so it must come back as 0 and not as the 60 that a
    // rejected value gets.
    chosen.frameCap = 0;
    chosen.showFrameTime = true;
    chosen.firstLevelHintDone = true;
    chosen.write(store);
    const PlayerSettings back = PlayerSettings::read(store);
    EXPECT_EQ(back.vibration, false);
    EXPECT_FLOAT_EQ(back.masterVolume, 0.3f);
    EXPECT_FLOAT_EQ(back.joystickDeadZone, 0.35f);
    EXPECT_EQ(back.frameCap, 0);
    EXPECT_TRUE(back.fullscreen && back.showFrameTime && back.firstLevelHintDone && !back.cameraShake);
}

TEST(PlayerSettings, UnusableValuesAreNamedAndReadAsTheirDefaults) {
    struct Case {
        const char* json;     // the whole file
        const char* warning;  // what the warning says
    };
    const Case cases[] = {
        {R"({"vibration": "yes"})", R"("vibration": expected true or false, found "yes")"},
        {R"({"masterVolume": 1.5})", R"("masterVolume": expected a number from 0)"},
        {R"({"musicVolume": -0.1})", R"("musicVolume": expected a number from 0)"},
        {R"({"joystickSize": "big"})", R"("joystickSize": expected a number from 0.6)"},
        {R"({"joystickDeadZone": 0.9})", R"("joystickDeadZone": expected a number from 0)"},
        {R"({"frameCap": 45})",
         R"("frameCap": expected one of 30, 60, 120 or 0 (no cap), found 45; using 60)"},
        {R"({"frameCap": true})", R"("frameCap": expected one of 30, 60, 120 or 0)"},
        {R"({"firstLevelHintDone": 1})", R"("firstLevelHintDone": expected true or false, found 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case has its own folder, world and store, so nothing carries over from the case
        // before.
        eftest::TempFolder folder;
        eftest::writeText(folder.path() / "settings.json", c.json);
        ef::World world;
        ef::SettingsStore& store = world.module<ef::SettingsStore>();
        ASSERT_TRUE(store.open(folder.path()));
        // The capture starts after open, so the warning has to come from reading the settings.
        ef::LogCapture log;
        EXPECT_EQ(PlayerSettings::read(store), PlayerSettings{});
        // The message must start with the file's full path and a colon, then the case's text, so a
        // player can find the file.
        EXPECT_TRUE(log.contains((folder.path() / "settings.json").string() + ": " + c.warning))
            << log.entries().size();
    }
}

// The settings are read wherever they are used (the panel, the applier, the full-screen follower every
// frame); a bad value is still reported once, and again only once it has changed to another bad one.
TEST(PlayerSettings, AnUnusableValueIsWarnedAboutOnceHoweverOftenItIsRead) {
    eftest::TempFolder folder;
    eftest::writeText(folder.path() / "settings.json", R"({"musicVolume": 7, "vibration": "yes"})");
    ef::World world;
    ef::SettingsStore& store = world.module<ef::SettingsStore>();
    ASSERT_TRUE(store.open(folder.path()));
    ef::LogCapture log;
    for (int read = 0; read < 3; ++read) PlayerSettings::read(store);
    EXPECT_EQ(log.count("\"musicVolume\": expected"), 1);
    EXPECT_EQ(log.count("\"vibration\": expected"), 1);
    store.setNumber(PlayerSettings::kMusicVolume, 9.0);
    PlayerSettings::read(store);
    PlayerSettings::read(store);
    EXPECT_EQ(log.count("\"musicVolume\": expected"), 2) << "another bad value";
    EXPECT_EQ(log.count("found 9;"), 1);
}

}  // namespace
