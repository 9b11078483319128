#include "app/bot/LevelBot.h"

#include "app/bot/FloorRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/LevelComplete.h"
#include "match/NextRound.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/Panel.h"

namespace edgefall::bot {

namespace {

constexpr const char* kStrikeButton = "strike";
constexpr const char* kPauseOverlay = "/Canvas/Pause";  // the level's pause overlay
constexpr double kStrikeEvery = 0.7;     // seconds between strikes: the window is 0.5 s, then re-arming
constexpr double kReadSeconds = 0.6;     // how long the bot looks at an end screen before pressing
constexpr double kNoLevelSeconds = 2.0;  // simulated seconds the bot waits for a level flow to appear
constexpr double kNoLevelAfterPlaySeconds = 15.0;  // the same, once it has pressed the menu's play button
constexpr float kRouteMargin = 0.6f;               // metres routes keep from the floor's edges
constexpr double kStallSeconds = 20.0;   // simulated seconds without a knock-out after which a wave is left
constexpr float kRouteBeyond = 2.0f;     // metres: farther than this from its goal the bot follows a route
constexpr float kCrampedMargin = 1.5f;   // metres: closer than this to an edge the bot cannot line up a push
constexpr float kFloorTolerance = 0.3f;  // metres: slabs whose top is this close to the walkable height
constexpr float kFallenBelow = 1.0f;     // metres under the floor at which an enemy counts as falling
// A level the bot has not won by then is given up (simulated seconds): it walks off the arena, which fails
// the level. Should even that not end it, the run stops there.
constexpr double kGiveUpSeconds = 240.0;
constexpr double kWalkOffSeconds = 30.0;
// Panel `which` of the level flow while it is on show; null otherwise.
ef::Entity* shownPanel(const GamePlay& play, Panel which) {
    ef::Entity* panel = play.panelAt(which);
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

bool isFloorCollider(const ef::Collider& c) {
    const ef::Entity& e = c.entity();
    return !c.isTrigger() && !e.getComponent<OutCollider>() && !e.getComponent<OutColiderWall>() &&
           !e.getComponent<LevelComplete>() && !e.getComponent<NextRound>() && !c.attachedRigidbody();
}

// A solid block: its box in the world (a box collider's, or a drawn box mesh's).
struct Block {
    const ef::Transform& pose;
    ef::Vec3 localCentre;
    ef::Vec3 localSize;
};

// A figure as the lines show it: six significant digits, a whole number without a fraction.
nlohmann::json figure(double v) {
    std::ostringstream s;
    s.precision(6);
    s << v;
    const double shown = std::stod(s.str());
    if (std::abs(shown) < 1e15 && shown == std::trunc(shown)) return static_cast<long long>(shown);
    return shown;
}

}  // namespace

std::string outcomeLine(const LevelOutcome& o) {
    nlohmann::ordered_json line = {
        {"level", o.level},
        {"environment", o.environment},
        {"result", o.won ? "win" : "lose"},
        {"percent", figure(o.percent)},
        {"rating", figure(o.rating)},
        {"coins", o.coins},
        {"knockouts", o.knockouts},
        {"sim_seconds", figure(o.simSeconds)},
    };
    if (!o.won) line["reason"] = o.reason;
    return line.dump();
}

std::string summaryLine(const std::vector<LevelOutcome>& outcomes) {
    int wins = 0, knockouts = 0, coins = 0;
    double seconds = 0.0;
    nlohmann::json lost = nlohmann::json::array();
    for (const LevelOutcome& o : outcomes) {
        wins += o.won ? 1 : 0;
        knockouts += o.knockouts;
        coins += o.coins;
        seconds += o.simSeconds;
        if (!o.won) lost.push_back(o.level);
    }
    const nlohmann::ordered_json line = {
        {"summary", true},     {"levels", outcomes.size()},
        {"wins", wins},        {"losses", static_cast<int>(outcomes.size()) - wins},
        {"lost_levels", lost}, {"knockouts", knockouts},
        {"coins", coins},      {"sim_seconds", figure(seconds)},
    };
    return line.dump();
}

LevelBot::LevelBot(int levels, std::ostream* out) : levels_(levels), out_(out) {}

bool LevelBot::finished(const ef::World& world) const {
    // Once the last advance has reloaded the scene the run ends, before the next level starts.
    const bool advanced =
        static_cast<int>(outcomes_.size()) >= levels_ && world.sceneLoadCount() != sceneLoads_;
    return done_ || advanced;
}

void LevelBot::drive(const ef::World& world, ef::InputState& input) {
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
    // A pause (the window lost the focus, and the level's overlay came up) is resumed, as a player would.
    if (ef::Entity* overlay = world.findByPath(kPauseOverlay); overlay && overlay->activeInHierarchy()) {
        if (ef::Button* resume = buttonFor(overlay, "Resume")) click(*resume, input);
        return;
    }
    const GamePlay* play = GamePlay::Instance(world);
    if (!play) {
        // The menu: press play, as a player would.
        if (!done_ && now_ - menuClickAt_ >= kReadSeconds) {
            for (const auto& root : world.roots()) {
                if (!root->activeInHierarchy()) continue;
                if (ef::Button* start = buttonFor(root.get(), "LoadNextLevel")) {
                    click(*start, input);
                    menuClickAt_ = now_;
                    return;
                }
            }
        }
        // A scene without a level flow or a way into one gives the bot nothing to play: say so and end the
        // run.
        const double waited = now_ - levelSeenAt_;
        if (!done_ &&
            ((waited >= kNoLevelSeconds && menuClickAt_ < 0.0) || waited >= kNoLevelAfterPlaySeconds)) {
            if (out_)
                *out_ << "{\"error\":\"--bot: the scene holds no level to play (no GamePlay)\"}" << std::endl;
            done_ = true;
        }
        return;
    }
    levelSeenAt_ = now_;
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
        if (ef::Button* later = buttonFor(shownPanel(*play, Panel::RatePrompt), "CloseRatingWindow")) {
            click(*later, input);
            endedAt_ = now_;
        } else if (allPlayed) {
            done_ = true;
        }
        return;
    }

    const GameManager* manager = GameManager::Instance(world);
    const bool inPlay = phase_ == Phase::Playing || phase_ == Phase::GivingUp;
    if (!measured_) measured_ = measureArena(*play);
    if (manager && manager->gameState == GameManager::GameState::start && inPlay && measured_) {
        if (now_ - levelStart_ >= kGiveUpSeconds + kWalkOffSeconds) {
            if (out_) {
                *out_ << "{\"error\":\"--bot: level " << play->LevelNumber
                      << " did not end after walking off\",\"sim_seconds\":" << (now_ - levelStart_) << "}"
                      << std::endl;
            }
            done_ = true;
        } else if (now_ - levelStart_ >= kGiveUpSeconds) {
            phase_ = Phase::GivingUp;
            gaveUp_ = true;
            giveUp(input);
        } else {
            this->play(world, *play, input);
        }
    } else if (manager && manager->gameState == GameManager::GameState::end) {
        if (inPlay) {
            phase_ = Phase::Ended;
            endedAt_ = now_;
        }
        endScreens(world, *play, input);
    }
}

void LevelBot::startLevel(const ef::World& world, const GamePlay& play) {
    sceneLoads_ = world.sceneLoadCount();
    phase_ = Phase::Playing;
    gaveUp_ = false;
    levelStart_ = now_;
    lastStrike_ = -10.0;
    waveSize_ = 0;
    round_ = -1;
    player_ = play.player;
    measured_ = false;  // the level flow shows its environment before its first frame
}

ef::Entity* LevelBot::shownEnvironment(const GamePlay& play) const {
    const int e = play.EnvironmentNumber;
    if (e < 0 || e >= static_cast<int>(play.Environments.size())) return nullptr;
    ef::Entity* scenery = play.Environments[static_cast<std::size_t>(e)].get();
    return scenery && scenery->activeInHierarchy() ? scenery : nullptr;
}

bool LevelBot::measureArena(const GamePlay& play) {
    ef::Entity* scenery = shownEnvironment(play);
    if (!scenery) return false;
    nextRound_ = nullptr;
    finish_ = nullptr;
    if (NextRound* gate = scenery->getComponentInChildren<NextRound>()) nextRound_ = &gate->entity();
    if (LevelComplete* end = scenery->getComponentInChildren<LevelComplete>()) finish_ = &end->entity();

    arena_ = Arena{};
    // Solid boxes are slabs and obstacles; a floor that collides as one mesh is read from the slabs it is
    // drawn as (its children's box meshes).
    std::vector<Block> blocks;
    std::vector<ef::Collider*> solids;
    scenery->getComponentsInChildren(solids);
    for (const ef::Collider* solid : solids) {
        if (!isFloorCollider(*solid)) continue;
        if (const auto* box = dynamic_cast<const ef::BoxCollider*>(solid)) {
            blocks.push_back({box->transform(), box->center(), box->size()});
        } else if (dynamic_cast<const ef::MeshCollider*>(solid)) {
            std::vector<ef::MeshFilter*> slabs;
            solid->entity().getComponentsInChildren(slabs);
            for (const ef::MeshFilter* slab : slabs) {
                if (!slab->sharedMesh()) continue;
                const ef::Bounds& local = slab->sharedMesh()->bounds();
                blocks.push_back({slab->transform(), local.center, local.size()});
            }
        }
    }
    for (const Block& block : blocks) {
        const ef::Transform& pose = block.pose;
        const ef::Vec3 size = block.localSize * pose.lossyScale();
        const ef::Vec3 centre = pose.position() + pose.rotation() * (block.localCentre * pose.lossyScale());
        const float top = centre.y + size.y / 2;
        const float bottom = centre.y - size.y / 2;
        const FloorPiece footprint{ef::Vec2(centre.x, centre.z), ef::Vec2(size.x / 2, size.z / 2),
                                   ef::eulerFromRotation(pose.rotation()).y};
        if (std::fabs(top - arena_.height) <= kFloorTolerance) {
            arena_.pieces.push_back(footprint);
        } else if (bottom <= arena_.height + kFloorTolerance && top > arena_.height + kFloorTolerance) {
            arena_.obstacles.push_back(footprint);  // stands on the floor: walk round it
        }
    }
    route_ = FloorRoute(arena_, kRouteMargin);
    roomy_ = FloorRoute(arena_, kCrampedMargin + 0.5f);
    return !arena_.pieces.empty();
}

void LevelBot::walkTo(ef::Vec3 target, ef::InputState& input) {
    ef::Entity* player = player_.get();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();
    input.moveAxes = steerToward(at, route_.nextWaypoint(at, target), 0.2f);
}

void LevelBot::keepSafe(ef::InputState& input) const {
    if (ef::Entity* player = player_.get())
        input.moveAxes = keepOnFloor(arena_, player->transform().position(), input.moveAxes);
}

void LevelBot::giveUp(ef::InputState& input) {
    ef::Entity* player = player_.get();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();
    // Straight over the nearest edge; should something stand in the way, another way every few seconds.
    const ef::Vec3 out = outwardDirection(arena_, at);
    const int turns = static_cast<int>((now_ - levelStart_ - kGiveUpSeconds) / 5.0);
    float s = 0.0f, c = 0.0f;
    ef::math::sinCos(glm::radians(90.0f * static_cast<float>(turns)), s, c);
    const ef::Vec3 way(out.x * c + out.z * s, 0.0f, -out.x * s + out.z * c);
    input.moveAxes = steerToward(at, at + way * 5.0f);
}

void LevelBot::play(const ef::World& /*world*/, const GamePlay& play, ef::InputState& input) {
    ef::Entity* player = player_.get();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();

    // A wave that stops shrinking (an enemy out of reach, or one the bot keeps missing) is left behind: the
    // trigger replaces it, the finish ends the level.
    if (play.listEnemy.size() != waveSize_ || play.RoundNumber != round_) {
        waveSize_ = play.listEnemy.size();
        round_ = play.RoundNumber;
        lastProgress_ = now_;
    }
    const bool stalled = now_ - lastProgress_ > kStallSeconds;

    // The nearest enemy still standing on the arena.
    ef::Entity* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& entry : play.listEnemy) {
        ef::Entity* enemy = entry.get();
        if (!enemy || enemy->isDestroying()) continue;
        const ef::Vec3 p = enemy->transform().position();
        if (p.y < arena_.height - kFallenBelow || !arena_.contains(p)) continue;  // falling, or out of reach
        const float d = glm::distance(p, at);
        if (d < best) {
            best = d;
            target = enemy;
        }
    }
    if (target && !stalled) {
        Move move =
            pushEnemy(at, player->transform().forward(), target->transform().position(), arena_, push_);
        input.moveAxes = move.axes;
        // Far from where it lines up, the bot takes the way round over the floor rather than the straight
        // line.
        if (glm::distance(ef::Vec2(at.x, at.z), ef::Vec2(move.goal.x, move.goal.z)) > kRouteBeyond)
            walkTo(move.goal, input);
        keepSafe(input);
        if (!arena_.contains(at, kCrampedMargin)) {
            // No room to line up (a bridge, a corner): make for room, striking whatever stands in the way. In
            // the second round the room is ahead, in the zone of the finish.
            ef::Entity* finish = finish_.get();
            if (play.RoundNumber == 1 && finish) {
                walkTo(finish->transform().position(), input);
            } else {
                walkTo(roomy_.nearestOpenPoint(at), input);
            }
            keepSafe(input);
            const ef::Vec3 toEnemy = target->transform().position() - at;
            const ef::Vec3 facing = player->transform().forward();
            move.strike =
                best < push_.reach * 1.5f && glm::dot(glm::normalize(ef::Vec3(toEnemy.x, 0, toEnemy.z)),
                                                      glm::normalize(ef::Vec3(facing.x, 0, facing.z))) > 0.5f;
        }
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
    {
        ef::Entity* trigger = nextRound_.get();
        const ef::Collider* gate = trigger ? trigger->getComponent<ef::Collider>() : nullptr;
        if (play.RoundNumber == 0 && gate && gate->enabled()) {
            walkTo(trigger->transform().position(), input);
        } else if (ef::Entity* finish = finish_.get()) {
            walkTo(finish->transform().position(), input);
        }
        keepSafe(input);
    }
}

void LevelBot::endScreens(const ef::World& world, const GamePlay& play, ef::InputState& input) {
    if (now_ - endedAt_ < kReadSeconds) return;
    struct Choice {
        Panel panel;
        const char* operation;
        bool leaves;  // pressing it ends the level for the bot
        bool won;
    };
    // The result window advances; a failed level is played again; the rate prompt is postponed.
    const Choice choices[] = {
        {Panel::RatePrompt, "CloseRatingWindow", false, true},
        {Panel::SkinUnlock, "ClaimButton", false, true},
        {Panel::ToolUnlock, "ClaimTool", false, true},
        {Panel::Result, "NextLevel", true, true},
        {Panel::Failed, "RestartLevel", true, false},
    };
    for (const Choice& c : choices) {
        ef::Entity* panel = shownPanel(play, c.panel);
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
    // Once the level has ended, the enemies counted as knocked out are exactly those that were.
    o.knockouts = play.ZoneDeadPlayer;
    o.simSeconds = endedAt_ - levelStart_;
    if (!won) o.reason = gaveUp_ ? "timeout" : "fell";
    outcomes_.push_back(o);
    if (out_) *out_ << outcomeLine(o) << '\n';
    if (static_cast<int>(outcomes_.size()) == levels_ && out_) *out_ << summaryLine(outcomes_) << std::endl;
    phase_ = Phase::Leaving;
}

void LevelBot::click(ef::Button& button, ef::InputState& input) {
    auto* rect = button.entity().getComponent<ef::RectTransform>();
    if (!rect) return;
    clickAt_ = rect->screenRect().center();
    input.pointerPosition = clickAt_;
    input.pointerHeld = true;
    pointerDown_ = true;
}

}  // namespace edgefall::bot
