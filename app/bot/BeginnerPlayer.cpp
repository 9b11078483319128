/*
 * Plays one level at a time by filling in the stick and a button each frame, moving through three
 * states: walking, turning to an enemy, then standing to swing. The seed starts a small generator
 * whose first numbers fix the habits and whose later ones bend the walk, so constructor and
 * walking share one sequence. Each frame, playFrame either carries on a turn or swing, or looks
 * for a close enemy and otherwise hands over to walk. That picks a goal, asks the route for a
 * waypoint and distorts the steering towards it.
 */
#include "app/bot/BeginnerPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "match/GamePlay.h"
#include "meta/Coin.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace edgefall::bot {

namespace {

constexpr const char* kStrikeButton = "strike";
constexpr double kTurnSeconds = 0.1;    // steering at an enemy this long turns the character to it
constexpr float kRouteMargin = 0.8f;    // metres its way keeps from the floor's edges
constexpr float kFallenBelow = 1.0f;    // metres under the floor at which an enemy counts as falling
constexpr double kWanderSeconds = 0.7;  // how often its unsteady walk changes direction
constexpr double kCoinPatience = 4.0;   // seconds it goes for one coin before it gives up on it
constexpr float kToolSide = 0.55f;      // metres from the character's middle to its tool, to the right

// A plain rotation, which keeps the length of the axes, so that the pace applied afterwards still
// sets the speed: (1, 0) turned by 90 degrees gives (0, 1).
ef::Vec2 turned(ef::Vec2 axes, float degrees) {
    float s = 0.0f, c = 0.0f;
    ef::math::sinCos(glm::radians(degrees), s, c);
    return {axes.x * c - axes.y * s, axes.x * s + axes.y * c};
}

}  // namespace

// The odd multiplier gives different seeds different states, and the added constant keeps seed 0
// from starting at 0, which the shifts in draw() could never leave.
BeginnerPlayer::BeginnerPlayer(int levels, std::uint32_t seed, std::ostream* out)
    : TestPlayer(levels, out), seed_(seed), state_(seed * 2654435761u + 0x9E3779B9u) {
    // The order of these draws is part of what a seed means: moving, adding or removing one
    // changes the habits after it and the later wander.
    habits_.reactionSeconds = 0.25 + 0.35 * draw();
    habits_.noticeRange = 2.0f + 1.5f * draw();
    habits_.swingSeconds = 0.5 + 0.4 * draw();
    habits_.walkOnSeconds = 0.15 + 0.3 * draw();
    habits_.unsteadiness = 5.0f + 20.0f * draw();
    habits_.coinRange = 3.0f + 4.0f * draw();
    habits_.pressesSpace = draw() < 0.5f;
    habits_.pace = 0.45f + 0.4f * draw();
}

// A 32-bit xorshift step, cut to 10000 levels: the result runs from 0 to 0.9999 and never reaches
// 1.
float BeginnerPlayer::draw() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ % 10000u) / 10000.0f;
}

std::vector<std::pair<std::string, long long>> BeginnerPlayer::summaryExtras() const {
    return {{"seed", seed_}};
}

// The generator is not restarted, so the wander differs from level to level. The action's end time
// and the strike flag need no reset, as both are set again on the way into a swing.
void BeginnerPlayer::levelBegan() {
    action_ = Action::Walking;
    noticedAt_ = -1.0;
    walkOnUntil_ = 0.0;
    wanderUntil_ = 0.0;
    target_ = nullptr;
    coin_ = nullptr;
    missedCoins_.clear();
}

void BeginnerPlayer::viewReady() {
    route_ = FloorRoute(view().arena, kRouteMargin);
}

// From (0, 0, 0) to a coin at (0, 0, 4), right is +x, so the goal is (-0.55, 0, 5): left of the
// coin and a metre past it.
ef::Vec3 BeginnerPlayer::sweepPoint(ef::Vec3 at, ef::Vec3 coin) {
    ef::Vec3 along(coin.x - at.x, 0.0f, coin.z - at.z);
    const float length = glm::length(along);
    // Straight above or below the coin there is no direction to normalise.
    if (length < 1e-3f) return coin;
    along /= length;
    const ef::Vec3 right(along.z, 0.0f, -along.x);   // x right, z forward
    return coin - right * kToolSide + along * 1.0f;  // the tool over the coin, and on through it
}

ef::Entity* BeginnerPlayer::nearestEnemy(const GamePlay& play, ef::Vec3 at, float& distance) const {
    ef::Entity* nearest = nullptr;
    distance = std::numeric_limits<float>::max();
    for (const auto& entry : play.listEnemy) {
        ef::Entity* enemy = entry.get();
        if (!enemy || enemy->isDestroying()) continue;
        const ef::Vec3 p = enemy->transform().position();
        // The height test is needed because contains() looks at x and z alone: an enemy dropping
        // beneath a slab would still count as on it.
        if (p.y < view().arena.height - kFallenBelow || !view().arena.contains(p)) continue;
        const float d = glm::distance(p, at);
        if (d < distance) {
            distance = d;
            nearest = enemy;
        }
    }
    return nearest;
}

ef::Entity* BeginnerPlayer::coinInReach(const GamePlay& play, ef::Vec3 at) const {
    const int e = play.EnvironmentNumber;
    if (e < 0 || e >= static_cast<int>(play.Environments.size())) return nullptr;
    const ef::Entity* scenery = play.Environments[static_cast<std::size_t>(e)].get();
    if (!scenery) return nullptr;
    std::vector<Coin*> coins;
    scenery->getComponentsInChildren(coins);  // the revealed ones: hidden coins are inactive
    ef::Entity* best = nullptr;
    // Starts at the reach itself, so one shrinking limit serves both as range check and as best so
    // far.
    float nearest = habits_.coinRange;
    for (Coin* coin : coins) {
        const bool missed =
            std::any_of(missedCoins_.begin(), missedCoins_.end(),
                        [coin](const ef::Ref<ef::Entity>& m) { return m.get() == &coin->entity(); });
        if (missed) continue;
        const ef::Vec3 p = coin->transform().position();
        const float d = glm::distance(ef::Vec2(p.x, p.z), ef::Vec2(at.x, at.z));
        if (d <= nearest && !coin->entity().isDestroying() && view().arena.contains(p, kRouteMargin)) {
            nearest = d;
            best = &coin->entity();
        }
    }
    return best;
}

void BeginnerPlayer::playFrame(const GamePlay& play, ef::InputState& input) {
    if (levelSeconds() >= kGiveUpSeconds) {
        stopPlaying("timeout");
        return;
    }
    ef::Entity* body = character();
    if (!body) return;
    const ef::Vec3 at = body->transform().position();
    switch (action_) {
        case Action::Swinging:
            // Stands (the character swings while it stands); a Space beginner presses it as it stops.
            input.buttons[kStrikeButton] = strikeNext_;
            // Cleared after one use, so the key is down for only the first frame of the swing.
            strikeNext_ = false;
            if (now() >= actionUntil_) {
                action_ = Action::Walking;
                walkOnUntil_ = now() + habits_.walkOnSeconds;
            }
            return;
        case Action::Turning:
            if (ef::Entity* enemy = target_.get())
                input.moveAxes = steerToward(at, enemy->transform().position());
            // A target that is gone ends the turn early, but the swing follows all the same.
            if (now() >= actionUntil_ || !target_) {
                action_ = Action::Swinging;
                actionUntil_ = now() + habits_.swingSeconds;
                strikeNext_ = habits_.pressesSpace;
            }
            return;
        case Action::Walking:
            break;
    }
    float distance = 0.0f;
    ef::Entity* enemy = nearestEnemy(play, at, distance);
    if (enemy && distance <= habits_.noticeRange && now() >= walkOnUntil_) {
        // Stamped once, so the wait runs from the first close frame: with a reaction of 0.4 s, an
        // enemy close at 10.0 is turned to from 10.4. Another enemy becoming the nearest does not
        // restart it; a frame with none in range does.
        if (noticedAt_ < 0.0) noticedAt_ = now();
        if (now() - noticedAt_ >= habits_.reactionSeconds) {
            action_ = Action::Turning;
            actionUntil_ = now() + kTurnSeconds;
            target_ = enemy;
            noticedAt_ = -1.0;
            return;
        }
    } else {
        noticedAt_ = -1.0;
    }
    walk(play, at, input);
}

void BeginnerPlayer::walk(const GamePlay& play, ef::Vec3 at, ef::InputState& input) {
    ef::Vec3 goal = at;
    ef::Entity* gate = view().nextRound.get();
    const ef::Collider* trigger = gate ? gate->getComponent<ef::Collider>() : nullptr;
    ef::Entity* coin = coinInReach(play, at);
    // A change of coin restarts the clock, so patience is measured per unbroken pursuit.
    if (coin != coin_.get()) {
        coin_ = coin;
        coinSince_ = now();
    } else if (coin && now() - coinSince_ > kCoinPatience) {
        missedCoins_.emplace_back(*coin);
        coin = nullptr;
    }
    // A coin comes before the gate, and the gate before the finish; with none of them the goal
    // stays where the character stands.
    if (coin) {
        goal = sweepPoint(at, coin->transform().position());
    } else if (play.RoundNumber == 0 && trigger && trigger->enabled()) {
        goal = gate->transform().position();
    } else if (ef::Entity* finish = view().finish.get()) {
        goal = finish->transform().position();
    }
    if (now() >= wanderUntil_) {
        // A draw of 0.75 with an unsteadiness of 20 gives 0.5 * 20 = 10 degrees.
        wander_ = (draw() * 2.0f - 1.0f) * habits_.unsteadiness;
        wanderUntil_ = now() + kWanderSeconds;
    }
    // The floor check comes last so that it sees the wander too, with half the route's margin (0.4
    // m), leaving room to stray from the route.
    const ef::Vec2 axes =
        turned(steerToward(at, route_.nextWaypoint(at, goal), 0.2f), wander_) * habits_.pace;
    input.moveAxes = keepOnFloor(view().arena, at, axes, kRouteMargin * 0.5f);
}

}  // namespace edgefall::bot
