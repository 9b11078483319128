#include "app/bot/LevelPlayer.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/Panel.h"

namespace edgefall::bot {

namespace {

constexpr const char* kStrikeButton = "strike";
constexpr const char* kPauseOverlay = "/Canvas/Pause";  // the level's pause overlay
constexpr double kReadSeconds = 0.6;                    // how long a screen is looked at before a press
constexpr double kNoLevelSeconds = 2.0;  // simulated seconds waited for a level flow before PLAY is found
constexpr double kNoLevelAfterPlaySeconds = 15.0;  // the same, once PLAY has been pressed

// Panel `which` of the level flow while it is on show; null otherwise.
ef::Entity* shownPanel(const GamePlay& play, Panel which) {
    ef::Entity* panel = play.panelAt(which);
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

// The interactable button on `root` (or below it) that calls `operation`.
ef::Button* buttonFor(ef::Entity* root, const char* operation) {
    if (!root) return nullptr;
    std::vector<ef::Button*> buttons;
    root->getComponentsInChildren(buttons);
    for (ef::Button* button : buttons) {
        for (const auto& binding : button->onPress) {
            if (binding.operation == operation && button->interactable) return button;
        }
    }
    return nullptr;
}

}  // namespace

LevelPlayer::LevelPlayer(int levels, std::ostream* out) : levels_(levels), out_(out) {}

bool LevelPlayer::finished(const ef::World& world) const {
    // Once the last level's way on has reloaded the scene the run ends, before the next level starts.
    return done_ || (allPlayed() && world.sceneLoadCount() != sceneLoads_);
}

void LevelPlayer::drive(const ef::World& world, ef::InputState& input) {
    now_ = world.clock().time();
    input.moveAxes = ef::Vec2(0.0f);
    input.buttons[kStrikeButton] = false;
    if (pointerDown_) {  // the second half of a click: released where it went down
        input.pointerPosition = clickAt_;
        input.pointerHeld = false;
        pointerDown_ = false;
        return;
    }
    input.pointerHeld = false;
    if (done_) return;
    // A pause (the window lost the focus, and the level's overlay came up) is resumed, as a player would.
    if (ef::Entity* overlay = world.findByPath(kPauseOverlay); overlay && overlay->activeInHierarchy()) {
        if (ef::Button* resume = buttonFor(overlay, "Resume")) click(*resume, input);
        return;
    }
    const GamePlay* play = GamePlay::Instance(world);
    if (!play) {
        menu(world, input);
        return;
    }
    levelSeenAt_ = now_;
    if (world.sceneLoadCount() != sceneLoads_) {
        if (allPlayed()) {
            done_ = true;  // the way on is saved and the next level has begun loading
            return;
        }
        startLevel(world, *play);
    }
    if (phase_ == Phase::Leaving) {
        leave(*play, input);
        return;
    }
    if (!viewRead_ && readLevelView(*play, view_)) {
        viewRead_ = true;
        viewReady();
    }
    const GameManager* manager = GameManager::Instance(world);
    if (!manager) return;
    if (manager->gameState == GameManager::GameState::start && phase_ == Phase::Playing && viewRead_) {
        playFrame(*play, input);
        if (stopReason_) writeStopped(world, *play);
    } else if (manager->gameState == GameManager::GameState::end) {
        if (phase_ == Phase::Playing) {
            phase_ = Phase::Ended;
            endedAt_ = now_;
        }
        endScreens(world, *play, input);
    }
}

void LevelPlayer::menu(const ef::World& world, ef::InputState& input) {
    if (now_ - menuClickAt_ >= kReadSeconds) {
        for (const auto& root : world.roots()) {
            if (!root->activeInHierarchy()) continue;
            if (ef::Button* start = buttonFor(root.get(), "LoadNextLevel")) {
                click(*start, input);
                menuClickAt_ = now_;
                return;
            }
        }
    }
    // A scene without a level flow or a way into one gives nothing to play: say so and stop.
    const double waited = now_ - levelSeenAt_;
    if ((waited >= kNoLevelSeconds && menuClickAt_ < 0.0) || waited >= kNoLevelAfterPlaySeconds)
        quit("{\"error\":\"" + errorPrefix() + "the scene holds no level to play (no GamePlay)\"}");
}

void LevelPlayer::startLevel(const ef::World& world, const GamePlay& play) {
    sceneLoads_ = world.sceneLoadCount();
    phase_ = Phase::Playing;
    levelStart_ = now_;
    character_ = play.player;
    viewRead_ = false;  // the level flow shows its environment before its first frame
    levelBegan();
}

void LevelPlayer::leave(const GamePlay& play, ef::InputState& input) {
    if (now_ - endedAt_ < kReadSeconds) return;
    if (ef::Button* later = buttonFor(shownPanel(play, Panel::RatePrompt), "CloseRatingWindow")) {
        click(*later, input);
        endedAt_ = now_;
    } else if (allPlayed()) {
        done_ = true;  // the last press left nothing more to press, and no reload came
    }
}

void LevelPlayer::endScreens(const ef::World& world, const GamePlay& play, ef::InputState& input) {
    if (now_ - endedAt_ < kReadSeconds) return;
    struct Choice {
        Panel panel;
        const char* operation;
        bool leaves;  // pressing it ends the level
        bool won;
    };
    // Claim what is offered, go on after a win, try again after a loss, postpone the rating.
    const Choice choices[] = {
        {Panel::RatePrompt, "CloseRatingWindow", false, true},
        {Panel::SkinUnlock, "ClaimButton", false, true},
        {Panel::ToolUnlock, "ClaimTool", false, true},
        {Panel::Result, "NextLevel", true, true},
        {Panel::Failed, "RestartLevel", true, false},
    };
    for (const Choice& c : choices) {
        ef::Button* button = buttonFor(shownPanel(play, c.panel), c.operation);
        if (!button) continue;
        if (c.leaves) record(world, play, c.won);
        click(*button, input);
        endedAt_ = now_;  // look at whatever comes next before pressing again
        return;
    }
}

void LevelPlayer::record(const ef::World& world, const GamePlay& play, bool won) {
    if (phase_ == Phase::Leaving) return;
    LevelOutcome o;
    o.level = play.LevelNumber;
    o.environment = play.EnvironmentNumber;
    o.won = won;
    o.percent = play.percentage();
    o.rating = won ? play.ratingEarned() : 0.0f;
    o.coins = play.LevelCoins;
    o.knockouts = play.ZoneDeadPlayer;  // once the level has ended, exactly those knocked out
    o.simSeconds = endedAt_ - levelStart_;
    if (!won) o.reason = lossReason();
    outcomes_.push_back(o);
    phase_ = Phase::Leaving;
    if (!out_) return;
    *out_ << outcomeLine(o) << '\n';
    if (allPlayed()) *out_ << summary(world) << std::endl;
}

std::string LevelPlayer::summary(const ef::World& /*world*/) const {
    return summaryLine(outcomes_);
}

void LevelPlayer::stopPlaying(const std::string& reason) {
    if (phase_ == Phase::Playing) stopReason_ = reason;
}

void LevelPlayer::writeStopped(const ef::World& world, const GamePlay& play) {
    phase_ = Phase::Leaving;
    done_ = true;
    if (!out_) return;
    const nlohmann::ordered_json line = {{"level", play.LevelNumber}, {"environment", play.EnvironmentNumber},
                                         {"result", "stopped"},       {"reason", *stopReason_},
                                         {"coins", play.LevelCoins},  {"sim_seconds", levelSeconds()}};
    *out_ << line.dump() << '\n' << summary(world) << std::endl;
}

void LevelPlayer::quit(const std::string& line) {
    if (out_) *out_ << line << std::endl;
    done_ = true;
}

void LevelPlayer::click(ef::Button& button, ef::InputState& input) {
    auto* rect = button.entity().getComponent<ef::RectTransform>();
    if (!rect) return;
    clickAt_ = rect->screenRect().center();
    input.pointerPosition = clickAt_;
    input.pointerHeld = true;
    pointerDown_ = true;
}

}  // namespace edgefall::bot
