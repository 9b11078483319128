// The game played with the keyboard alone, through the real runner (CTest keyboard_only_run): a player who
// presses keys only (no pointer, no stick) goes from the menu through level 1 to the result window's NEXT.
// The keys are played in process through the runner's own key handling (SdlInput) and recorded as the
// runner records input; the executable then replays that timeline and reports where it ended.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/InputTimeline.h"
#include "app/RunSetup.h"
#include "app/SceneSetup.h"
#include "app/Session.h"
#include "app/desktop/SdlInput.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGiveUpSeconds = 240.0;  // simulated: a run that has not reached NEXT by then has failed
const edgefall::WindowSize kScreen{540, 960};

// A player at the keyboard. Each frame it looks at the screen (what is shown, where the focus ring is,
// where its character stands) and holds or taps keys; the runner's key handling turns them into input.
class KeyboardPlayer {
public:
    // The keys held for the coming frame and the ones tapped (down and up before the frame).
    void decide(const ef::World& world, std::set<SDL_Keycode>& held, std::set<SDL_Keycode>& tapped) {
        held.clear();
        tapped.clear();
        const double now = world.clock().time();
        const GamePlay* play = GamePlay::Instance(world);
        if (!play) {
            pressFocused(world, "LoadNextLevel", tapped);  // the menu's PLAY
            return;
        }
        if (sceneLoads_ < 0) sceneLoads_ = world.sceneLoadCount();
        if (world.sceneLoadCount() != sceneLoads_) {
            pressedNext_ = true;  // NEXT saved the advance and loads the next level
            return;
        }
        const GameManager* manager = GameManager::Instance(world);
        if (manager && manager->gameState == GameManager::GameState::start) {
            walkToTheFinish(*play, now, held, tapped);
            return;
        }
        if (shown(*play, Panel::Failed)) failed_ = true;
        for (const char* operation : {"NextLevel", "ClaimButton", "ClaimTool", "CloseRatingWindow"}) {
            if (pressFocused(world, operation, tapped)) return;
        }
    }

    bool pressedNext() const { return pressedNext_; }
    bool failed() const { return failed_; }

private:
    static bool shown(const GamePlay& play, Panel panel) {
        const ef::Entity* e = play.panelAt(panel);
        return e && e->activeInHierarchy();
    }

    // Straight up the arena (the finish lies ahead along z), back towards the middle when pushed aside,
    // swinging now and then; held up against something (an enemy, the finish's edge meeting the tool
    // first), a step to the right, as a hand would try.
    void walkToTheFinish(const GamePlay& play, double now, std::set<SDL_Keycode>& held,
                         std::set<SDL_Keycode>& tapped) {
        const ef::Entity* body = play.player.get();
        held.insert(SDLK_UP);
        if (body) {
            const float x = body->transform().position().x;
            const float z = body->transform().position().z;
            if (z > progressZ_ + 0.3f) {
                progressZ_ = z;
                progressAt_ = now;
            } else if (now - progressAt_ > 1.0) {
                asideUntil_ = now + 0.5;
                progressAt_ = now;
            }
            const bool aside = now < asideUntil_;
            if (aside || x < -0.4f) {
                held.insert(SDLK_RIGHT);
            } else if (x > 0.4f) {
                held.insert(SDLK_LEFT);
            }
        }
        if (now - lastSwing_ > 0.7) {
            tapped.insert(SDLK_SPACE);
            lastSwing_ = now;
        }
    }

    // Taps Enter when the focus ring is on the button calling `operation`, Tab while it is elsewhere on
    // the screen, and Down when there is no ring yet. False when no button on screen calls it.
    bool pressFocused(const ef::World& world, const char* operation, std::set<SDL_Keycode>& tapped) {
        const ef::FocusNavigator* navigator = world.findModule<ef::FocusNavigator>();
        if (!navigator) return false;
        bool onScreen = false;
        for (const ef::Button* button : navigator->reachableButtons()) {
            for (const auto& binding : button->onPress) onScreen = onScreen || binding.operation == operation;
        }
        if (!onScreen) return false;
        if (world.clock().frameCount() % 2 != 0) return true;  // one key every other frame, as a hand would
        const ef::Button* focused = navigator->focused();
        bool ringed = false;
        if (focused) {
            for (const auto& binding : focused->onPress) ringed = ringed || binding.operation == operation;
        }
        tapped.insert(!focused ? SDLK_DOWN : ringed ? SDLK_RETURN : SDLK_TAB);
        return true;
    }

    int sceneLoads_ = -1;
    double lastSwing_ = -1.0;
    float progressZ_ = -1e9f;   // metres along the arena last reached
    double progressAt_ = 0.0;   // when
    double asideUntil_ = -1.0;  // stepping to the right until then
    bool pressedNext_ = false;
    bool failed_ = false;
};

SDL_Event key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    return e;
}

// In this test process's own scratch folder.
fs::path scratch(const std::string& name) {
    static const eftest::TempFolder folder;
    return folder.path() / name;
}

// Plays the keyboard player in process from the menu, recording the runner's timeline into `timeline`.
void recordKeyboardRun(const fs::path& timeline, const fs::path& data) {
    edgefall::RunOptions options;
    options.headless = true;
    options.dataDir = data.string();
    options.assetsDir = EDGEFALL_BUILD_DATA_DIR;
    options.recordFile = timeline.string();
    edgefall::SceneSources scenes;
    ef::World world;
    edgefall::Session session(world);
    ASSERT_EQ(eftest::failureOf(edgefall::prepareSession(session, options)), "");
    ASSERT_EQ(eftest::failureOf(edgefall::prepareWorld(world, session, scenes, options)), "");

    KeyboardPlayer player;
    edgefall::SdlInput keyboard;
    std::set<SDL_Keycode> held, tapped, wasHeld;
    while (!player.pressedNext() && !player.failed() && world.clock().time() < kGiveUpSeconds) {
        player.decide(world, held, tapped);
        for (const SDL_Keycode k : wasHeld) {
            if (!held.contains(k)) keyboard.handle(key(k, false), kScreen, kScreen);
        }
        for (const SDL_Keycode k : held) {
            if (!wasHeld.contains(k)) keyboard.handle(key(k, true), kScreen, kScreen);
        }
        for (const SDL_Keycode k : tapped) {  // down and up again before the frame takes the input
            keyboard.handle(key(k, true), kScreen, kScreen);
            keyboard.handle(key(k, false), kScreen, kScreen);
        }
        wasHeld = held;
        ASSERT_TRUE(session.advance(keyboard.takeState(kScreen), ef::Clock::kHeadlessFrame));
    }
    ASSERT_FALSE(player.failed()) << "the level was lost";
    ASSERT_TRUE(player.pressedNext()) << "NEXT was not reached in " << kGiveUpSeconds << " s";
    world.quit();
    ASSERT_EQ(eftest::failureOf(edgefall::finishRun(world, session, options)), "");
}

TEST(KeyboardOnlyRun, TheKeysAloneGoFromTheMenuThroughLevelOneToNext) {
    const fs::path timeline = scratch("timeline.txt"), data = scratch("data"),
                   report = scratch("report.json");
    fs::remove_all(data);
    fs::remove(report);
    recordKeyboardRun(timeline, data);
    if (HasFatalFailure()) return;

    // Keys only: no pointer at any frame; the stick axes are those of four keys.
    const ef::Result<edgefall::InputTimeline> load = edgefall::loadInputTimeline(timeline.string());
    ASSERT_EQ(eftest::failureOf(load), "");
    EXPECT_EQ(load.value().scene, "0");
    std::set<std::string> used;
    for (const edgefall::TimelineEntry& entry : load.value().entries) {
        const ef::InputState& s = entry.input;
        ASSERT_FALSE(s.pointerHeld || s.pointerWentDown || s.pointerWentUp);
        for (const float axis : {s.moveAxes.x, s.moveAxes.y}) {
            ASSERT_TRUE(axis == 0.0f || std::fabs(axis) == 1.0f ||
                        std::fabs(std::fabs(axis) - 0.70710677f) < 1e-6f)
                << axis;
        }
        for (const std::string& name : s.tapped) used.insert(name);
    }
    EXPECT_TRUE(used.contains("submit"));

    // The real runner replays it: the level scene again, now the second level.
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --headless --replay \"" +
                                timeline.string() + "\" --report \"" + report.string() + "\" >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const nlohmann::json state = nlohmann::json::parse(std::ifstream(report));
    EXPECT_EQ(state["scene"], "1");
    EXPECT_EQ(state["waves"]["LevelNumber"], 1) << "NEXT saved the advance: the second level has begun";
    fs::remove_all(data);
}

}  // namespace
