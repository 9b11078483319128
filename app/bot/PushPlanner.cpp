#include "app/bot/PushPlanner.h"

#include <algorithm>
#include <cmath>

namespace edgefall::bot {

namespace {

ef::Vec3 flat(ef::Vec3 v) { return {v.x, 0.0f, v.z}; }

float flatLength(ef::Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

ef::Vec3 flatUnit(ef::Vec3 v) {
    const float length = flatLength(v);
    return length > 1e-6f ? flat(v) / length : ef::Vec3(0.0f, 0.0f, 1.0f);
}

constexpr float kLeastForward = 0.05f;  // the player does not move at all without a forward deflection

}  // namespace

ef::Vec3 outwardDirection(const Arena& arena, ef::Vec3 p) {
    const float toRight = arena.max.x - p.x;
    const float toLeft = p.x - arena.min.x;
    const float toFront = arena.max.z - p.z;
    const float toBack = p.z - arena.min.z;
    const float nearest = std::min({toRight, toLeft, toFront, toBack});
    if (nearest == toRight) return {1, 0, 0};
    if (nearest == toLeft) return {-1, 0, 0};
    if (nearest == toFront) return {0, 0, 1};
    return {0, 0, -1};
}

ef::Vec2 steerToward(ef::Vec3 from, ef::Vec3 to, float arrive) {
    const ef::Vec3 d = flat(to - from);
    const float distance = flatLength(d);
    if (distance < arrive) return ef::Vec2(0.0f);
    // Full deflection far away, easing off over the last half metre so the bot does not overshoot.
    const float strength = std::clamp(distance / 0.5f, 0.2f, 1.0f);
    ef::Vec2 axes = ef::Vec2(d.x, d.z) / distance * strength;
    if (std::fabs(axes.y) < kLeastForward) axes.y = axes.y < 0.0f ? -kLeastForward : kLeastForward;
    return axes;
}

Move pushEnemy(ef::Vec3 player, ef::Vec3 forward, ef::Vec3 enemy, const Arena& arena, const PushSettings& s) {
    const ef::Vec3 out = outwardDirection(arena, enemy);
    const ef::Vec3 offset = flat(player - enemy);
    const float distance = flatLength(offset);
    const float behind = -glm::dot(offset, out);  // how far the player is on the arena's side of the enemy

    Move move;
    if (behind > 0.3f * distance && distance < s.reach) {
        // Lined up: walk into the enemy (which faces it outwards) and strike once facing the push.
        move.axes = steerToward(player, enemy + out * 0.5f);
        move.strike = glm::dot(flatUnit(forward), out) > s.facing ||
                      glm::dot(flatUnit(forward), flatUnit(enemy - player)) > s.facing;
        return move;
    }
    ef::Vec3 target = enemy - out * s.standOff;
    if (behind < 0.0f && distance < s.sideStep * 1.5f) {
        // On the wrong side and close: swing round rather than walk through the enemy.
        const ef::Vec3 side(-out.z, 0.0f, out.x);
        const float sign = glm::dot(offset, side) >= 0.0f ? 1.0f : -1.0f;
        target = enemy + side * (sign * s.sideStep) - out * (0.5f * s.standOff);
    }
    move.axes = steerToward(player, target);
    return move;
}

}  // namespace edgefall::bot
