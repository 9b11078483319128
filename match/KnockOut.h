#pragma once
// The knock-out of an enemy that has left the arena, shared by the out-of-bounds colliders, the
// out-of-bounds trigger walls and the finish. They differ only in the haptic pulse and how long the
// debris lasts; combo counting happens before, in the out-of-bounds collider alone.

namespace ef {
class Entity;
}

// How one kind of handler knocks an enemy out.
struct KnockOutRules {
    bool haptic = true;          // a light haptic pulse
    float debrisSeconds = 3.0f;  // lifetime of the spawned debris, seconds
};

namespace knockout {
inline constexpr KnockOutRules kAtOutCollider{true, 3.0f};  // solid out-of-bounds colliders
inline constexpr KnockOutRules kAtWall{true, 1.0f};         // out-of-bounds trigger walls
inline constexpr KnockOutRules kAtFinish{false, 3.0f};      // the finish
}  // namespace knockout

// Knocks `enemy` (the object tagged "Enemy" that carries Enemy) out: removes it from the live wave,
// cancels its scheduled calls, destroys it, feeds the fever meter, clears the zone when the wave is now
// empty, pulses and bursts it into debris in its own skin. An enemy already being destroyed (it touched
// two out-of-bounds objects in one step) is not knocked out twice. Returns whether it was knocked out.
bool knockOutEnemy(ef::Entity& enemy, const KnockOutRules& rules);
