#include "app/bot/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/LevelComplete.h"
#include "match/NextRound.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace edgefall::bot {

namespace {

constexpr const char* kStrikeButton = "strike";
constexpr double kStrikeEvery = 0.7;     // seconds between strikes: the window is 0.5 s, then re-arming
constexpr double kReadSeconds = 0.6;     // how long the bot looks at an end screen before pressing
constexpr double kNoLevelSeconds = 2.0;  // simulated seconds the bot waits for a level flow to appear
constexpr float kFallenBelow = 1.0f;     // metres under the floor at which an enemy counts as falling
enum Panel { kResult = 1, kFailed = 2, kSkinUnlock = 3, kRatePrompt = 4, kToolUnlock = 5 };

ef::Entity* panelAt(const GamePlay& play, int index) {
    if (index >= static_cast<int>(play.Panels.size())) return nullptr;
    ef::Entity* panel = play.Panels[static_cast<std::size_t>(index)].get();
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

// The button on `panel` (or below it) that calls `operation`.
ef::Button* buttonFor(ef::Entity* panel, const char* operation) {
    if (!panel) return nullptr;
    std::vector<ef::Button*> buttons;
    panel->getComponentsInChildren(buttons);
    for (ef::Button* button : buttons) {
        for (const auto& binding : button->onPress) {
            if (binding.operation == operation && button->interactable) return button;
        }
    }
    return nullptr;
}

// The first active entity of the world that carries T.
template <class T>
ef::Entity* findActive(const ef::World& world) {
    for (const auto& root : world.roots()) {
        if (T* found = root->getComponentInChildren<T>()) return &found->entity();
    }
    return nullptr;
}

bool isFloorCollider(const ef::Collider& c) {
    const ef::Entity& e = c.entity();
    return !c.isTrigger() && !e.getComponent<OutCollider>() && !e.getComponent<OutColiderWall>() &&
           !e.getComponent<LevelComplete>() && !e.getComponent<NextRound>() && !c.attachedRigidbody();
}

std::string number(double v) {
    std::ostringstream s;
    s.precision(6);
    s << v;
    return s.str();
}

}  // namespace

std::string outcomeLine(const LevelOutcome& o) {
    return "{\"level\":" + std::to_string(o.level) + ",\"environment\":" + std::to_string(o.environment) +
           ",\"result\":\"" + (o.won ? "win" : "lose") + "\",\"percent\":" + number(o.percent) +
           ",\"rating\":" + number(o.rating) + ",\"coins\":" + std::to_string(o.coins) +
           ",\"knockouts\":" + std::to_string(o.knockouts) + ",\"sim_seconds\":" + number(o.simSeconds) + "}";
}

std::string summaryLine(const std::vector<LevelOutcome>& outcomes) {
    int wins = 0, knockouts = 0, coins = 0;
    double seconds = 0.0;
    std::string lost;
    for (const LevelOutcome& o : outcomes) {
        wins += o.won ? 1 : 0;
        knockouts += o.knockouts;
        coins += o.coins;
        seconds += o.simSeconds;
        if (o.won) continue;
        if (!lost.empty()) lost += ',';
        lost += std::to_string(o.level);
    }
    return "{\"summary\":true,\"levels\":" + std::to_string(outcomes.size()) + ",\"wins\":" + std::to_string(wins) +
           ",\"losses\":" + std::to_string(static_cast<int>(outcomes.size()) - wins) + ",\"lost_levels\":[" + lost +
           "],\"knockouts\":" + std::to_string(knockouts) + ",\"coins\":" + std::to_string(coins) +
           ",\"sim_seconds\":" + number(seconds) + "}";
}

LevelBot::LevelBot(int levels, std::ostream* out) : levels_(levels), out_(out) {}

bool LevelBot::finished(const ef::World& /*world*/) const { return done_; }

void LevelBot::drive(const ef::World& world, ef::InputState& input) {
    now_ = world.clock().time();
    input.moveAxes = ef::Vec2(0.0f);
    input.buttons[kStrikeButton] = false;
    if (pointerDown_) {  // the second half of a click
        input.pointerHeld = false;
        pointerDown_ = false;
        return;
    }
    input.pointerHeld = false;
    const GamePlay* play = GamePlay::Instance.get();
    if (!play) {
        // A scene without a level flow gives the bot nothing to play: say so and end the run.
        if (now_ >= kNoLevelSeconds && !done_) {
            if (out_) *out_ << "{\"error\":\"--bot: the scene holds no level to play (no GamePlay)\"}" << std::endl;
            done_ = true;
        }
        return;
    }
    const bool allPlayed = static_cast<int>(outcomes_.size()) >= levels_;
    if (world.sceneLoadCount() != sceneLoads_) {
        if (allPlayed) {
            done_ = true;  // the advance is saved and the next level has begun loading
            return;
        }
        startLevel(world, *play);
    }
    if (phase_ == Phase::Leaving) {
        // An advance that asks for a rating stays in the scene: postpone it.
        if (now_ - endedAt_ < kReadSeconds) return;
        if (ef::Button* later = buttonFor(panelAt(*play, kRatePrompt), "CloseRatingWindow")) {
            click(*later, input);
            endedAt_ = now_;
        } else if (allPlayed) {
            done_ = true;
        }
        return;
    }

    const GameManager* manager = GameManager::Instance.get();
    if (manager && manager->gameState == GameManager::GameState::start && phase_ == Phase::Playing) {
        this->play(world, *play, input);
    } else if (manager && manager->gameState == GameManager::GameState::end) {
        if (phase_ == Phase::Playing) {
            phase_ = Phase::Ended;
            endedAt_ = now_;
        }
        endScreens(world, *play, input);
    }
}

void LevelBot::startLevel(const ef::World& world, const GamePlay& play) {
    sceneLoads_ = world.sceneLoadCount();
    phase_ = Phase::Playing;
    levelStart_ = now_;
    lastStrike_ = -10.0;
    player_ = play.player;
    nextRound_ = findActive<NextRound>(world);
    finish_ = findActive<LevelComplete>(world);
    measureArena(play);
}

void LevelBot::measureArena(const GamePlay& play) {
    arena_ = Arena{};
    ef::Entity* player = player_.get();
    const int e = play.EnvironmentNumber;
    ef::Entity* scenery = e < static_cast<int>(play.Environments.size())
                              ? play.Environments[static_cast<std::size_t>(e)].get()
                              : nullptr;
    if (!player || !scenery) return;
    const float feet = player->transform().position().y;
    std::vector<ef::Collider*> colliders;
    scenery->getComponentsInChildren(colliders);
    bool any = false;
    ef::Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (ef::Collider* c : colliders) {
        if (!isFloorCollider(*c)) continue;
        const ef::Aabb box = c->worldBounds();
        if (std::fabs(box.max.y - feet) > 1.5f) continue;  // walls, scenery above or below the floor
        lo = glm::min(lo, box.min);
        hi = glm::max(hi, box.max);
        any = true;
    }
    if (any) arena_ = Arena{ef::Vec3(lo.x, hi.y, lo.z), hi};
}

void LevelBot::walkTo(ef::Vec3 target, ef::InputState& input) {
    if (ef::Entity* player = player_.get()) input.moveAxes = steerToward(player->transform().position(), target, 0.2f);
}

void LevelBot::play(const ef::World& /*world*/, const GamePlay& play, ef::InputState& input) {
    ef::Entity* player = player_.get();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();

    // The nearest enemy still standing on the arena.
    ef::Entity* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& entry : play.listEnemy) {
        ef::Entity* enemy = entry.get();
        if (!enemy || enemy->isDestroying()) continue;
        const ef::Vec3 p = enemy->transform().position();
        if (p.y < arena_.max.y - kFallenBelow) continue;
        const float d = glm::distance(p, at);
        if (d < best) {
            best = d;
            target = enemy;
        }
    }
    if (target) {
        const Move move = pushEnemy(at, player->transform().forward(), target->transform().position(), arena_, push_);
        input.moveAxes = move.axes;
        if (move.strike && now_ - lastStrike_ >= kStrikeEvery && !strikeHeld_) {
            input.buttons[kStrikeButton] = true;
            lastStrike_ = now_;
            strikeHeld_ = true;
        } else {
            strikeHeld_ = false;
        }
        return;
    }
    strikeHeld_ = false;
    if (play.listEnemy.empty() || target == nullptr) {
        ef::Entity* trigger = nextRound_.get();
        const ef::Collider* gate = trigger ? trigger->getComponent<ef::Collider>() : nullptr;
        if (play.RoundNumber == 0 && gate && gate->enabled()) {
            walkTo(trigger->transform().position(), input);
        } else if (ef::Entity* finish = finish_.get()) {
            walkTo(finish->transform().position(), input);
        }
    }
}

void LevelBot::endScreens(const ef::World& world, const GamePlay& play, ef::InputState& input) {
    if (now_ - endedAt_ < kReadSeconds) return;
    struct Choice {
        int panel;
        const char* operation;
        bool leaves;  // pressing it ends the level for the bot
        bool won;
    };
    // The result window advances; a failed level is played again; the rate prompt is postponed.
    const Choice choices[] = {
        {kRatePrompt, "CloseRatingWindow", false, true}, {kSkinUnlock, "ClaimButton", false, true},
        {kToolUnlock, "ClaimTool", false, true},         {kResult, "NextLevel", true, true},
        {kFailed, "RestartLevel", true, false},
    };
    for (const Choice& c : choices) {
        ef::Entity* panel = panelAt(play, c.panel);
        if (!panel) continue;
        ef::Button* button = buttonFor(panel, c.operation);
        if (!button) continue;
        if (c.leaves) finishLevel(world, play, c.won);
        click(*button, input);
        endedAt_ = now_;  // look at whatever comes next before pressing again
        return;
    }
}

void LevelBot::finishLevel(const ef::World& /*world*/, const GamePlay& play, bool won) {
    if (phase_ == Phase::Leaving) return;
    LevelOutcome o;
    o.level = play.LevelNumber;
    o.environment = play.EnvironmentNumber;
    o.won = won;
    o.percent = play.percentage();
    o.rating = won ? play.ratingEarned() : 0.0f;
    o.coins = play.LevelCoins;
    o.knockouts = GameManager::Instance ? GameManager::Instance->NumberOfEnemey : 0;
    o.simSeconds = endedAt_ - levelStart_;
    outcomes_.push_back(o);
    if (out_) *out_ << outcomeLine(o) << '\n';
    if (static_cast<int>(outcomes_.size()) == levels_ && out_) *out_ << summaryLine(outcomes_) << std::endl;
    phase_ = Phase::Leaving;
}

void LevelBot::click(ef::Button& button, ef::InputState& input) {
    auto* rect = button.entity().getComponent<ef::RectTransform>();
    if (!rect) return;
    input.pointerPosition = rect->screenRect().center();
    input.pointerHeld = true;
    pointerDown_ = true;
}

}  // namespace edgefall::bot
