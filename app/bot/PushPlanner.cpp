#include "app/bot/PushPlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/FloatMath.h"

namespace edgefall::bot {

namespace {

ef::Vec3 flat(ef::Vec3 v) {
    return {v.x, 0.0f, v.z};
}

float flatLength(ef::Vec3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

ef::Vec3 flatUnit(ef::Vec3 v) {
    const float length = flatLength(v);
    return length > 1e-6f ? flat(v) / length : ef::Vec3(0.0f, 0.0f, 1.0f);
}

constexpr float kLeastForward = 0.05f;  // the player does not move at all without a forward deflection

}  // namespace

ef::Vec3 outwardDirection(const Arena& arena, ef::Vec3 p) {
    ef::Vec3 best(0.0f, 0.0f, 1.0f);
    float shortest = std::numeric_limits<float>::max();
    const std::array<float, kAroundCount> distances = arena.distancesToEdgeAround(p);
    for (std::size_t i = 0; i < kAroundCount; ++i) {
        if (distances[i] < shortest - 1e-4f) {
            shortest = distances[i];
            best = aroundUnits()[i];
        }
    }
    return best;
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

ef::Vec2 keepOnFloor(const Arena& arena, ef::Vec3 at, ef::Vec2 axes, float margin, float lookahead) {
    const float strength = glm::length(axes);
    if (strength < 1e-6f || arena.pieces.empty()) return axes;
    const ef::Vec2 wanted = axes / strength;
    const auto safe = [&](ef::Vec2 d) {
        const ef::Vec3 step(d.x, 0.0f, d.y);
        return arena.contains(at + step * (lookahead * 0.5f), margin) &&
               arena.contains(at + step * lookahead, margin);
    };
    // Least turn first, alternating sides (degrees).
    static constexpr float kTurns[] = {0, 20, -20, 40, -40, 60, -60, 90, -90, 120, -120, 150, -150, 180};
    for (float turn : kTurns) {
        float s = 0.0f, c = 0.0f;
        ef::math::sinCos(glm::radians(turn), s, c);
        const ef::Vec2 d(wanted.x * c + wanted.y * s, -wanted.x * s + wanted.y * c);
        if (safe(d)) {
            ef::Vec2 out = d * strength;
            if (std::fabs(out.y) < kLeastForward) out.y = out.y < 0.0f ? -kLeastForward : kLeastForward;
            return out;
        }
    }
    // Cornered: back to the middle of the slab nearest to us.
    const FloorPiece* nearest = &arena.pieces.front();
    float best = std::numeric_limits<float>::max();
    for (const FloorPiece& piece : arena.pieces) {
        const float d = glm::distance(piece.centre, ef::Vec2(at.x, at.z));
        if (d < best) {
            best = d;
            nearest = &piece;
        }
    }
    return steerToward(at, ef::Vec3(nearest->centre.x, at.y, nearest->centre.y));
}

Move pushEnemy(ef::Vec3 player, ef::Vec3 forward, ef::Vec3 enemy, const Arena& arena, const PushSettings& s) {
    const ef::Vec3 out = outwardDirection(arena, enemy);
    const ef::Vec3 offset = flat(player - enemy);
    const float distance = flatLength(offset);
    const float behind = -glm::dot(offset, out);  // how far the player is on the arena's side of the enemy

    Move move;
    if (behind > 0.3f * distance && distance < s.reach) {
        // Lined up: walk into the enemy (which faces it outwards) and strike once facing the push.
        move.goal = enemy + out * 0.5f;
        move.axes = steerToward(player, move.goal);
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
    move.goal = target;
    move.axes = steerToward(player, target);
    return move;
}

}  // namespace edgefall::bot
