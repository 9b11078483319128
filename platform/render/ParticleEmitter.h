#pragma once
// ParticleEmitter: a source of small camera-facing sprites (confetti, sparks, dust, sparkles). It emits
// bursts (when enabled, on request, or when its entity is destroyed) and, while enabled, a steady stream;
// the particles themselves belong to the world's ParticleSystem, which moves them in the animation slot
// of the frame, so a burst outlives the entity that made it. Emission is deterministic: each emitter draws
// from its own random sequence, started from `seed` and the place of the burst.
//
// Over its life a particle moves under gravity and drag (with an optional sideways flutter), spins, and
// blends its colour and size from the start values to the end values.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace ef {

struct ParticleLook;

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    static void describe(TypeBuilder<ParticleEmitter>& type);

    // ---- when ----
    bool playOnEnable = true;    // a burst each time it becomes enabled
    bool playOnDestroy = false;  // a burst when it is destroyed (a pickup's sparkle)
    int burstCount = 10;         // particles per burst
    float rate = 0.0f;           // particles per second while enabled (0: bursts only)
    int maxParticles = 256;      // live particles of this emitter at most; more are not emitted

    // ---- where and how fast ----
    Vec3 direction{0.0f, 1.0f, 0.0f};  // main direction of motion, in the entity's space
    float spread = 30.0f;              // degrees around `direction` (180: every way)
    float hollow = 0.0f;             // degrees around `direction` left empty (90 with spread 90: a flat ring)
    float emitRadius = 0.0f;         // particles start within this many metres of the entity
    float startSpeed = 3.0f;         // metres per second
    float speedVariation = 0.3f;     // each particle's speed is startSpeed × (1 ± this)
    float lifetime = 1.0f;           // seconds
    float lifetimeVariation = 0.2f;  // each particle lives lifetime × (1 ± this)

    // ---- motion over life ----
    float gravity = 9.81f;  // metres per second², downwards (negative: rises)
    float drag = 0.0f;      // per second: the share of speed lost each second
    float flutter = 0.0f;   // metres per second of sideways sway (paper falling)
    float spin = 0.0f;      // degrees per second at most, either way

    // ---- looks over life ----
    Vec4 startColour{1.0f};
    Vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
    std::vector<Vec4> palette;  // each particle's colour is one of these (at random) times the blend above
    float startSize = 0.2f;     // metres across
    float endSize = 0.2f;
    float stretch = 0.0f;            // seconds of motion a particle is drawn long by (sparks); 0: square
    std::shared_ptr<Sprite> sprite;  // null: a plain square
    int seed = 1;

    // A burst of burstCount at the entity, as placed and turned now.
    void Play();
    // A burst of burstCount at `position` (world), aimed along `worldDirection` with this emitter's spread.
    void burstAt(Vec3 position, Vec3 worldDirection);

    // What the particles of this emitter share (for the particle system).
    ParticleLook look() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Steady emission for `frameSeconds` (called by the particle system while enabled).
    void emitStream(float frameSeconds);

private:
    void emit(int count, Vec3 position, Vec3 worldDirection);
    float random01();
    float randomSigned() { return random01() * 2.0f - 1.0f; }
    Vec3 randomDirectionAround(Vec3 axis);
    void reseedAt(Vec3 position);

    std::uint32_t state_ = 0;
    float streamDebt_ = 0.0f;  // fraction of a particle owed by the stream
};

}  // namespace ef
