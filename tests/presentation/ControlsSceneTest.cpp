// The shipped scenes as a player uses them: the pause (time stands still, Resume goes on, Restart and Menu
// leave), a click that starts and ends within one frame, the keys held sideways, the settings kept in
// settings.json across runs and a damaged one set aside.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/bot/LevelBot.h"
#include "match/GamePlay.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/NavigationInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/PauseMenu.h"
#include "services/HapticFeedback.h"
#include "tests/support/ShippedScenes.h"
#include "tests/support/TempFolder.h"

namespace {

// A run of the game on the shipped scenes with its stores in `folder` (a new one is a restart).
struct GameRun {
    ef::ComponentRegistry registry;
    ef::World world;

    explicit GameRun(const std::filesystem::path& folder) {
        edgefall::registerAllComponentTypes(registry);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, eftest::kShippedData));
        world.module<ef::PrefStore>().open(folder);
        world.module<ef::SettingsStore>().open(folder);
    }

    ef::Entity& at(const std::string& path) {
        ef::Entity* e = world.findByPath(path);
        if (!e) throw std::runtime_error("no entity at " + path);
        return *e;
    }
    ef::Vec2 centreOf(const std::string& path) {
        return at(path).getComponent<ef::RectTransform>()->screenRect().center();
    }
    // A click at the centre of the element at `path`, down and up between two frames.
    void quickClick(const std::string& path) {
        ef::InputState& next = world.input().next();
        next.pointerPosition = centreOf(path);
        next.pointerWentDown = next.pointerWentUp = true;
        world.step();
    }
    void tap(const char* button) {
        world.input().next().tapped.insert(button);
        world.step();
    }
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
};

struct ControlsScene : ::testing::Test {
    eftest::TempFolder folder;
};

TEST_F(ControlsScene, PauseStopsTimeResumeGoesOnAndMenuLoadsTheMenu) {
    GameRun run(folder.path());
    ASSERT_TRUE(run.world.loadSceneNow("1"));
    run.world.stepFrames(30);
    const PauseMenu* pause = run.at("/Controls").getComponent<PauseMenu>();
    ASSERT_NE(pause, nullptr);

    run.quickClick("/Canvas/InPlay/Pause");
    ASSERT_TRUE(pause->isPaused());
    EXPECT_TRUE(run.world.simulationPaused());
    EXPECT_FALSE(run.world.applicationPaused())
        << "the application itself goes on (its pause hooks follow the focus)";
    EXPECT_TRUE(run.shown("/Canvas/Pause"));
    EXPECT_TRUE(run.world.module<ef::AudioService>().paused()) << "the sound pauses with the game";
    const double time = run.world.clock().time();
    const ef::Vec3 enemy = GamePlay::Instance(run.world)->listEnemy.at(0)->transform().position();
    run.world.input().next().moveAxes = {0.0f, 1.0f};  // the keys do not steer a paused game
    const ef::Vec3 player = GamePlay::Instance(run.world)->player->transform().position();
    run.world.stepFrames(60);
    EXPECT_EQ(run.world.clock().time(), time);
    EXPECT_EQ(GamePlay::Instance(run.world)->listEnemy.at(0)->transform().position(), enemy);
    EXPECT_EQ(GamePlay::Instance(run.world)->player->transform().position(), player);

    // Resume (here with the back key): the level goes on where it stood.
    run.tap(ef::navigation::kBack);
    EXPECT_FALSE(pause->isPaused());
    EXPECT_FALSE(run.shown("/Canvas/Pause"));
    EXPECT_FALSE(run.world.module<ef::AudioService>().paused());
    run.world.stepFrames(30);
    EXPECT_GT(run.world.clock().time(), time + 0.4);
    EXPECT_GT(GamePlay::Instance(run.world)->player->transform().position().z, player.z + 0.5f);

    // Focus lost: the overlay comes up and stays when the focus comes back.
    run.world.input().next().moveAxes = {0.0f, 0.0f};
    run.world.setApplicationPaused(true);
    run.world.setApplicationPaused(false);
    EXPECT_TRUE(run.world.simulationPaused());
    run.world.step();
    EXPECT_TRUE(run.shown("/Canvas/Pause"));

    // Restart plays the level again, running.
    const int loads = run.world.sceneLoadCount();
    run.quickClick("/Canvas/Pause/Restart");
    EXPECT_EQ(run.world.sceneLoadCount(), loads + 1);
    EXPECT_FALSE(run.world.simulationPaused());

    // Menu loads the menu at the end of that frame.
    run.world.stepFrames(5);
    run.tap(ef::navigation::kBack);  // the back key pauses too
    EXPECT_TRUE(run.shown("/Canvas/Pause"));
    run.quickClick("/Canvas/Pause/Menu");
    EXPECT_EQ(run.world.activeSceneName(), "0");
    EXPECT_FALSE(run.world.simulationPaused());
    EXPECT_EQ(run.world.findByPath("/Controls")->getComponent<PauseMenu>(), nullptr);
}

TEST_F(ControlsScene, AClickWithinOneFramePressesPlay) {
    GameRun run(folder.path());
    ASSERT_TRUE(run.world.loadSceneNow("0"));
    run.world.stepFrames(3);
    run.quickClick("/Canvas/Home/Play");
    run.world.stepFrames(3);  // the level loads in the background
    EXPECT_EQ(run.world.activeSceneName(), "1");
}

TEST_F(ControlsScene, KeysHeldSidewaysMoveThePlayerSideways) {
    struct Case {
        ef::Vec2 keys;  // as the runner gives A or D alone
        float way;      // the sign of the motion along x
    };
    for (const Case c : {Case{{1.0f, 0.0f}, 1.0f}, Case{{-1.0f, 0.0f}, -1.0f}}) {
        SCOPED_TRACE(c.way);
        GameRun run(folder.path());
        ASSERT_TRUE(run.world.loadSceneNow("1"));
        run.world.stepFrames(3);
        ef::Transform& body = GamePlay::Instance(run.world)->player->transform();
        const ef::Vec3 start = body.position();
        run.world.input().next().moveAxes = c.keys;
        run.world.stepSeconds(0.5f);
        const ef::Vec3 moved = body.position() - start;
        EXPECT_GT(moved.x * c.way, 1.0f) << "half a second at 4 m/s";
        EXPECT_LT(std::abs(moved.z), 0.05f) << "sideways, not forwards";
        EXPECT_GT(body.forward().x * c.way, 0.99f) << "facing the way it goes";
    }
}

TEST_F(ControlsScene, SettingsSurviveARestartInTheirOwnFile) {
    {
        GameRun run(folder.path());
        ASSERT_TRUE(run.world.loadSceneNow("0"));
        run.world.stepFrames(3);
        EXPECT_NE(HapticFeedback::of(run.world).vibrator, nullptr) << "the menu switches haptics on";
        run.quickClick("/Canvas/Home/Settings");
        ASSERT_TRUE(run.shown("/Canvas/Settings"));
        run.quickClick("/Canvas/Settings/Rows/StickSize/More");
        run.quickClick("/Canvas/Settings/Rows/MusicVolume/Less");
        EXPECT_FLOAT_EQ(run.world.module<ef::AudioService>().volume(ef::AudioBus::Music), 0.7f)
            << "heard at once";
        run.quickClick("/Canvas/Settings/Rows/Vibration/Value");
        EXPECT_EQ(HapticFeedback::of(run.world).vibrator, nullptr) << "switched off at once";
        EXPECT_EQ(run.at("/Canvas/Settings/Rows/StickSize/Value").getComponent<ef::Text>()->text, "110%");
        run.tap(ef::navigation::kBack);
        EXPECT_FALSE(run.shown("/Canvas/Settings"));
        EXPECT_TRUE(run.shown("/Canvas/Home"));
        run.world.quit();  // the offline clock saves the progress file as the game ends
    }
    const nlohmann::json prefs = nlohmann::json::parse(eftest::readText(folder.path() / "prefs.json"));
    ASSERT_TRUE(prefs["strings"].contains("OffLineStartTime")) << "the progress file as the game keeps it";
    for (const auto& member : {"ints", "strings"}) {
        for (const auto& [key, value] : prefs[member].items()) {
            EXPECT_TRUE(key != "vibration" && key != "joystickSize") << key << " belongs in settings.json";
        }
    }

    // The next run: the menu switches haptics on as it starts, the setting switches them off again; the
    // level's stick takes the size.
    GameRun again(folder.path());
    ASSERT_TRUE(again.world.loadSceneNow("0"));
    again.world.stepFrames(3);
    EXPECT_EQ(HapticFeedback::of(again.world).vibrator, nullptr);
    ASSERT_TRUE(again.world.loadSceneNow("1"));
    again.world.stepFrames(3);
    const ef::Joystick* stick = again.at("/Canvas/InPlay/Joystick").getComponent<ef::Joystick>();
    EXPECT_FLOAT_EQ(stick->size, 1.1f);
    EXPECT_FLOAT_EQ(stick->deadZone, 0.1f);
    EXPECT_FLOAT_EQ(again.world.module<ef::AudioService>().volume(ef::AudioBus::Music), 0.7f);
}

TEST_F(ControlsScene, ADamagedSettingsFileIsSetAsideAndTheDefaultsPlay) {
    eftest::writeText(folder.path() / "settings.json", "{\"joystickSize\": 1.5, \"vibration\": fa");
    ef::LogCapture log;
    {
        GameRun run(folder.path());
        EXPECT_TRUE(log.contains("settings.json is not valid JSON"));
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "settings.json.damaged-1"));
        ASSERT_TRUE(run.world.loadSceneNow("1"));
        run.world.stepFrames(3);
        EXPECT_FLOAT_EQ(run.at("/Canvas/InPlay/Joystick").getComponent<ef::Joystick>()->size, 1.0f);
    }

    // A value out of range is named and read as its default; the rest of the file still counts.
    eftest::writeText(folder.path() / "settings.json", R"({"joystickSize": 9, "joystickDeadZone": 0.2})");
    GameRun next(folder.path());
    ASSERT_TRUE(next.world.loadSceneNow("1"));
    next.world.stepFrames(3);
    EXPECT_TRUE(log.contains("settings.json: \"joystickSize\": expected a number from 0.6"));
    const ef::Joystick* stick = next.at("/Canvas/InPlay/Joystick").getComponent<ef::Joystick>();
    EXPECT_FLOAT_EQ(stick->size, 1.0f);
    EXPECT_FLOAT_EQ(stick->deadZone, 0.2f);
}

TEST_F(ControlsScene, InTheMenuEveryButtonTakesTheRingAndBackAsksWhetherToQuit) {
    GameRun run(folder.path());
    run.world.module<ef::PrefStore>().setInt("TotalCoins", 1000);  // both upgrades on offer
    ASSERT_TRUE(run.world.loadSceneNow("0"));
    run.world.stepFrames(3);
    const ef::FocusNavigator& navigator = run.world.module<ef::FocusNavigator>();
    run.tap(ef::navigation::kNext);
    ASSERT_NE(navigator.focused(), nullptr);
    EXPECT_EQ(navigator.focused()->entity().name(), "Play") << "the menu's first focus";
    std::set<std::string> visited;
    for (int i = 0; i < 5; ++i) {
        const ef::Button* focused = navigator.focused();
        visited.insert(focused->entity().name());
        const ef::Rect ring = run.at("/Canvas/FocusRing").getComponent<ef::RectTransform>()->screenRect();
        EXPECT_TRUE(run.shown("/Canvas/FocusRing/Frame"));
        EXPECT_TRUE(
            ring.contains(focused->entity().getComponent<ef::RectTransform>()->screenRect().center()));
        run.tap(ef::navigation::kNext);
    }
    // Every button that can be pressed; the offline offer has nothing to collect and is greyed.
    EXPECT_EQ(visited, (std::set<std::string>{"Settings", "Play", "UpgradeScale", "Skins", "UpgradePower"}));

    run.tap(ef::navigation::kBack);
    ASSERT_TRUE(run.shown("/Canvas/Quit"));
    EXPECT_EQ(navigator.focused()->entity().name(), "Stay")
        << "the prompt's first focus, the keys being in use";
    run.tap(ef::navigation::kBack);
    EXPECT_FALSE(run.shown("/Canvas/Quit"));
    EXPECT_FALSE(run.world.hasQuit());
    run.tap(ef::navigation::kBack);
    run.quickClick("/Canvas/Quit/Quit");
    EXPECT_TRUE(run.world.hasQuit());
}

TEST_F(ControlsScene, TheStickAppearsUnderAPressOnTheLowerThreeFifthsFollowsItAndFades) {
    GameRun run(folder.path());
    ASSERT_TRUE(run.world.loadSceneNow("1"));
    run.world.stepFrames(3);
    const ef::Joystick& stick = *run.at("/Canvas/InPlay/Joystick").getComponent<ef::Joystick>();
    ef::RectTransform& base = *run.at("/Canvas/InPlay/Joystick/Base").getComponent<ef::RectTransform>();
    const ef::Image& knob = *run.at("/Canvas/InPlay/Joystick/Base/Knob").getComponent<ef::Image>();
    EXPECT_EQ(knob.colour.w, 0.0f) << "nothing to see before a press";
    const auto pointer = [&](ef::Vec2 at, bool held) {
        run.world.input().next().pointerPosition = at;
        run.world.input().next().pointerHeld = held;
        run.world.step();
    };
    const struct {
        ef::Vec2 press;  // pixels on the 540 x 960 screen
        bool takes;
    } presses[] = {{{100, 80}, true}, {{450, 560}, true}, {{270, 600}, false}, {{500, 800}, false}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.press.y);
        pointer(p.press, true);
        EXPECT_EQ(stick.isHeld(), p.takes) << "the lower three fifths (576 pixels) take it";
        if (p.takes) {
            EXPECT_EQ(knob.colour.w, 1.0f);
            EXPECT_NEAR(base.screenRect().center().x, p.press.x, 0.5f) << "under the finger";
            EXPECT_NEAR(base.screenRect().center().y, p.press.y, 0.5f);
            pointer(p.press + ef::Vec2(40, 0), true);
            EXPECT_GT(stick.horizontal(), 0.5f);
        }
        pointer(p.press, false);
        run.world.stepSeconds(0.3f);
        EXPECT_EQ(knob.colour.w, 0.0f) << "faded";
    }
    // The pause button (top left) is not the stick's, nor is anything on top of the stick.
    run.quickClick("/Canvas/InPlay/Pause");
    EXPECT_FALSE(stick.isHeld());
    EXPECT_TRUE(run.world.simulationPaused());
}

// While a panel covers the level the stick is neither drawn nor pressable: the level failed under a
// finger (the player falls while the stick is held), and the pause. Letting go afterwards calls nothing
// on the player that is gone.
TEST_F(ControlsScene, ThePanelsOverTheLevelPutTheStickAway) {
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing ? "the level failed" : "the pause");
        GameRun run(folder.path());
        ASSERT_TRUE(run.world.loadSceneNow("1"));
        run.world.stepFrames(3);
        const ef::Joystick& stick = *run.at("/Canvas/InPlay/Joystick").getComponent<ef::Joystick>();
        const ef::Image& knob = *run.at("/Canvas/InPlay/Joystick/Base/Knob").getComponent<ef::Image>();
        const auto pointer = [&](ef::Vec2 at, bool held) {
            run.world.input().next().pointerPosition = at;
            run.world.input().next().pointerHeld = held;
            run.world.step();
        };
        ef::LogCapture log;
        pointer({270, 200}, true);
        ASSERT_TRUE(stick.isHeld());
        if (failing) {
            // What the out-of-bounds collider does when the player lands on it.
            GamePlay::Instance(run.world)->LevelFailed();
            run.world.destroy(run.at("/Player"));
        } else {
            run.tap(ef::navigation::kBack);
            ASSERT_TRUE(run.shown("/Canvas/Pause"));
        }
        pointer({280, 210}, true);
        EXPECT_FALSE(stick.isHeld());
        EXPECT_EQ(knob.colour.w, 0.0f) << "not drawn under the panel";
        pointer({280, 210}, false);
        pointer({270, 200}, true);
        EXPECT_FALSE(stick.isHeld()) << "a new press does not reach it";
        EXPECT_EQ(knob.colour.w, 0.0f);
        pointer({270, 200}, false);
        EXPECT_FALSE(log.contains("missing")) << "a release called a binding whose target is gone";
        if (!failing) {
            run.quickClick("/Canvas/Pause/Resume");
            pointer({270, 200}, true);
            EXPECT_TRUE(stick.isHeld()) << "back after Resume";
        }
    }
}

TEST_F(ControlsScene, TheBotResumesThePauseThatLosingTheFocusBroughtUp) {
    GameRun run(folder.path());
    ASSERT_TRUE(run.world.loadSceneNow("1"));
    edgefall::bot::LevelBot bot(1, nullptr);
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            bot.drive(run.world, run.world.input().next());
            run.world.step();
        }
    };
    play(60);
    run.world.setApplicationPaused(true);
    run.world.setApplicationPaused(false);
    ASSERT_TRUE(run.shown("/Canvas/Pause"));
    play(3);  // down and up on Resume
    EXPECT_FALSE(run.shown("/Canvas/Pause"));
    EXPECT_FALSE(run.world.simulationPaused());
}

}  // namespace
