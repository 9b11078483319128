#include "app/bot/LevelBot.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "match/GamePlay.h"
#include "platform/core/FloatMath.h"
#include "platform/physics/Collider.h"

namespace edgefall::bot {

namespace {

constexpr const char* kStrikeButton = "strike";
constexpr double kStrikeEvery = 0.7;    // seconds between strikes: the window is 0.5 s, then re-arming
constexpr float kRouteMargin = 0.6f;    // metres routes keep from the floor's edges
constexpr double kStallSeconds = 20.0;  // simulated seconds without a knock-out after which a wave is left
constexpr float kRouteBeyond = 2.0f;    // metres: farther than this from its goal the bot follows a route
constexpr float kCrampedMargin = 1.5f;  // metres: closer than this to an edge the bot cannot line up a push
constexpr float kFallenBelow = 1.0f;    // metres under the floor at which an enemy counts as falling
// A level the bot has not won by then is given up (simulated seconds): it walks off the arena, which fails
// the level. Should even that not end it, the run stops there.
constexpr double kGiveUpSeconds = 240.0;
constexpr double kWalkOffSeconds = 30.0;

}  // namespace

void LevelBot::levelBegan() {
    gaveUp_ = false;
    lastStrike_ = -10.0;
    waveSize_ = 0;
    round_ = -1;
}

void LevelBot::viewReady() {
    route_ = FloorRoute(view().arena, kRouteMargin);
    roomy_ = FloorRoute(view().arena, kCrampedMargin + 0.5f);
}

void LevelBot::walkTo(ef::Vec3 target, ef::InputState& input) {
    ef::Entity* player = character();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();
    input.moveAxes = steerToward(at, route_.nextWaypoint(at, target), 0.2f);
}

void LevelBot::keepSafe(ef::InputState& input) const {
    if (ef::Entity* player = character())
        input.moveAxes = keepOnFloor(view().arena, player->transform().position(), input.moveAxes);
}

void LevelBot::giveUp(ef::InputState& input) {
    ef::Entity* player = character();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();
    // Straight over the nearest edge; should something stand in the way, another way every few seconds.
    const ef::Vec3 out = outwardDirection(view().arena, at);
    const int turns = static_cast<int>((levelSeconds() - kGiveUpSeconds) / 5.0);
    float s = 0.0f, c = 0.0f;
    ef::math::sinCos(glm::radians(90.0f * static_cast<float>(turns)), s, c);
    const ef::Vec3 way(out.x * c + out.z * s, 0.0f, -out.x * s + out.z * c);
    input.moveAxes = steerToward(at, at + way * 5.0f);
}

void LevelBot::playFrame(const GamePlay& play, ef::InputState& input) {
    if (levelSeconds() >= kGiveUpSeconds + kWalkOffSeconds) {
        std::ostringstream line;
        line << "{\"error\":\"" << errorPrefix() << "level " << play.LevelNumber
             << " did not end after walking off\",\"sim_seconds\":" << levelSeconds() << "}";
        quit(line.str());
        return;
    }
    if (levelSeconds() >= kGiveUpSeconds) {
        gaveUp_ = true;
        giveUp(input);
        return;
    }
    ef::Entity* player = character();
    if (!player) return;
    const ef::Vec3 at = player->transform().position();
    const Arena& arena = view().arena;

    // A wave that stops shrinking (an enemy out of reach, or one the bot keeps missing) is left behind: the
    // trigger replaces it, the finish ends the level.
    if (play.listEnemy.size() != waveSize_ || play.RoundNumber != round_) {
        waveSize_ = play.listEnemy.size();
        round_ = play.RoundNumber;
        lastProgress_ = now();
    }
    const bool stalled = now() - lastProgress_ > kStallSeconds;

    // The nearest enemy still standing on the arena.
    ef::Entity* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& entry : play.listEnemy) {
        ef::Entity* enemy = entry.get();
        if (!enemy || enemy->isDestroying()) continue;
        const ef::Vec3 p = enemy->transform().position();
        if (p.y < arena.height - kFallenBelow || !arena.contains(p)) continue;  // falling, or out of reach
        const float d = glm::distance(p, at);
        if (d < best) {
            best = d;
            target = enemy;
        }
    }
    if (target && !stalled) {
        Move move =
            pushEnemy(at, player->transform().forward(), target->transform().position(), arena, push_);
        input.moveAxes = move.axes;
        // Far from where it lines up, the bot takes the way round over the floor rather than the straight
        // line.
        if (glm::distance(ef::Vec2(at.x, at.z), ef::Vec2(move.goal.x, move.goal.z)) > kRouteBeyond)
            walkTo(move.goal, input);
        keepSafe(input);
        if (!arena.contains(at, kCrampedMargin)) {
            // No room to line up (a bridge, a corner): make for room, striking whatever stands in the way. In
            // the second round the room is ahead, in the zone of the finish.
            ef::Entity* finish = view().finish.get();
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
        if (move.strike && now() - lastStrike_ >= kStrikeEvery && !strikeHeld_) {
            input.buttons[kStrikeButton] = true;
            lastStrike_ = now();
            strikeHeld_ = true;
        } else {
            strikeHeld_ = false;
        }
        return;
    }
    strikeHeld_ = false;
    {
        ef::Entity* trigger = view().nextRound.get();
        const ef::Collider* gate = trigger ? trigger->getComponent<ef::Collider>() : nullptr;
        if (play.RoundNumber == 0 && gate && gate->enabled()) {
            walkTo(trigger->transform().position(), input);
        } else if (ef::Entity* finish = view().finish.get()) {
            walkTo(finish->transform().position(), input);
        }
        keepSafe(input);
    }
}

}  // namespace edgefall::bot
