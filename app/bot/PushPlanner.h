#pragma once
// The geometry of the autoplay bot: where to stand to push an enemy off the arena, and which stick
// deflection walks the player there. Pure functions of positions, so they are tested without a level.

#include "app/bot/Arena.h"
#include "platform/core/Math.h"

namespace edgefall::bot {

// What the bot does in one frame.
struct Move {
    ef::Vec2 axes{0.0f};  // stick deflection, x right (world +x), y forward (world +z), each in -1..1
    bool strike = false;  // the strike should start now
    ef::Vec3 goal{0.0f};  // where the walk is headed
};

// How the bot pushes; distances in metres.
struct PushSettings {
    float reach = 1.6f;     // from the player's centre to an enemy it can strike
    float standOff = 1.4f;  // how far behind an enemy (towards the arena) the bot lines up
    float sideStep = 2.0f;  // how far the bot swings round an enemy it has to get behind
    float facing = 0.85f;   // cosine between the player's forward and the push for a strike
};

// Of the eight aroundUnits(), the one along which `p` leaves the floor soonest.
ef::Vec3 outwardDirection(const Arena& arena, ef::Vec3 p);

// The stick deflection that walks from `from` towards `to` on the floor. The player only moves with a
// forward (y) deflection, so a purely sideways walk keeps a small forward part; a target closer than
// `arrive` metres gives no deflection at all.
ef::Vec2 steerToward(ef::Vec3 from, ef::Vec3 to, float arrive = 0.05f);

// `axes` turned as little as needed so that walking that way for `lookahead` metres stays `margin` metres
// inside the floor; with no such direction, the deflection towards the middle of the nearest slab.
ef::Vec2 keepOnFloor(const Arena& arena, ef::Vec3 at, ef::Vec2 axes, float margin = 0.6f,
                     float lookahead = 1.2f);

// Lines up behind `enemy` relative to its nearest edge and strikes once the player is behind it, close
// and facing outwards. `forward` is the player's forward (horizontal).
Move pushEnemy(ef::Vec3 player, ef::Vec3 forward, ef::Vec3 enemy, const Arena& arena,
               const PushSettings& settings = {});

}  // namespace edgefall::bot
