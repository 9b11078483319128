/*
 * Creates particles and hands them to the world's ParticleSystem, keeping none itself. A burst
 * goes from Play() through burstAt(), which reseeds the random state from the place and then calls
 * emit(). A stream is registered in onEnable(), after which the particle system calls emitStream()
 * each frame until onDisable() removes it. Both ways draw from the same random state, so the order
 * of the draws decides what every later particle looks like.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/BitCast.h"
#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace ef {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kShortestLife = 0.01f;  // seconds

// Folds one value into a running hash. The result depends on the order of the calls, so swapping
// them changes the particles.
std::uint32_t mixBits(std::uint32_t hash, std::uint32_t value) {
    hash ^= value + 0x9E3779B9u + (hash << 6) + (hash >> 2);
    return hash;
}

// Any unit vector at right angles to `axis` (unit length).
Vec3 perpendicularTo(Vec3 axis) {
    // Near-vertical axes use the right vector instead, because the cross product with an almost
    // parallel up would be close to zero and couldn't be normalised reliably.
    const Vec3 other = std::abs(axis.y) < 0.9f ? kWorldUp : kWorldRight;
    return glm::normalize(glm::cross(axis, other));
}

}  // namespace

// Binds each public setting to its name, plus Play as an operation. The random state and the
// stream debt are left out, being run-time state. A new setting needs its own line here.
void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& type) {
    type.name("ParticleEmitter");
    type.field("playOnEnable", &ParticleEmitter::playOnEnable);
    type.field("playOnDestroy", &ParticleEmitter::playOnDestroy);
    type.field("burstCount", &ParticleEmitter::burstCount);
    type.field("rate", &ParticleEmitter::rate);
    type.field("maxParticles", &ParticleEmitter::maxParticles);
    type.field("direction", &ParticleEmitter::direction);
    type.field("spread", &ParticleEmitter::spread);
    type.field("hollow", &ParticleEmitter::hollow);
    type.field("emitRadius", &ParticleEmitter::emitRadius);
    type.field("startSpeed", &ParticleEmitter::startSpeed);
    type.field("speedVariation", &ParticleEmitter::speedVariation);
    type.field("lifetime", &ParticleEmitter::lifetime);
    type.field("lifetimeVariation", &ParticleEmitter::lifetimeVariation);
    type.field("gravity", &ParticleEmitter::gravity);
    type.field("drag", &ParticleEmitter::drag);
    type.field("flutter", &ParticleEmitter::flutter);
    type.field("spin", &ParticleEmitter::spin);
    type.field("startColour", &ParticleEmitter::startColour);
    type.field("endColour", &ParticleEmitter::endColour);
    type.field("palette", &ParticleEmitter::palette);
    type.field("startSize", &ParticleEmitter::startSize);
    type.field("endSize", &ParticleEmitter::endSize);
    type.field("stretch", &ParticleEmitter::stretch);
    type.field("sprite", &ParticleEmitter::sprite);
    type.field("seed", &ParticleEmitter::seed);
    type.operation("Play", &ParticleEmitter::Play);
}

// A copy of the settings that live particles still need, so they can finish after the emitter is
// gone. The palette isn't included, since each particle already carries the colour picked for it.
ParticleLook ParticleEmitter::look() const {
    ParticleLook l;
    l.startColour = startColour;
    l.endColour = endColour;
    l.startSize = startSize;
    l.endSize = endSize;
    l.gravity = gravity;
    l.drag = drag;
    l.flutter = flutter;
    l.stretch = stretch;
    l.sprite = sprite;
    return l;
}

void ParticleEmitter::Play() {
    const Transform& t = transform();
    burstAt(t.position(), t.rotation() * direction);
}

// Reseeding must come before emit(), which draws from the new state. The direction needn't be unit
// length.
void ParticleEmitter::burstAt(Vec3 position, Vec3 worldDirection) {
    reseedAt(position);
    emit(burstCount, position, worldDirection);
}

void ParticleEmitter::emitStream(float frameSeconds) {
    if (rate <= 0.0f || frameSeconds <= 0.0f) return;
    // Carries the fraction of a particle over to the next frame. At 30 per second and 1/60 s
    // frames the debt grows by 0.5, so every second frame emits one.
    streamDebt_ += rate * frameSeconds;
    const int count = static_cast<int>(streamDebt_);
    streamDebt_ -= static_cast<float>(count);
    // Unlike a burst, a stream doesn't reseed; it continues the current random sequence.
    if (count <= 0) return;
    const Transform& t = transform();
    emit(count, t.position(), t.rotation() * direction);
}

void ParticleEmitter::onEnable() {
    // The rate is read at this moment to decide on registration, so an emitter enabled with rate 0
    // isn't in the stream list.
    if (rate > 0.0f) world().module<ParticleSystem>().addStream(*this);
    if (playOnEnable) Play();
}

void ParticleEmitter::onDisable() {
    // Looks the system up without requiring it, so disabling also works when the world has none.
    if (ParticleSystem* system = world().findModule<ParticleSystem>()) system->removeStream(*this);
}

void ParticleEmitter::onDestroy() {
    // The particles outlive this emitter, because the system holds them together with a copy of
    // the look.
    if (playOnDestroy) Play();
}

// Each burst starts from the seed and where it happens, so copies of one template placed apart differ
// while a replay of the same run gives the same particles.
void ParticleEmitter::reseedAt(Vec3 position) {
    std::uint32_t hash = mixBits(0x2545F491u, static_cast<std::uint32_t>(seed));
    // Uses the exact bits of the coordinates, so even a tiny shift in position gives another
    // sequence.
    for (int i = 0; i < 3; ++i) hash = mixBits(hash, ef::bitCast<std::uint32_t>(position[i]));
    // The old state is mixed in as well, so a second burst at the same place differs from the
    // first.
    state_ = mixBits(state_, hash);
    // Zero must be avoided: the shifts in random01() would keep it at zero for good, and it also
    // means "not seeded yet" there.
    if (state_ == 0) state_ = 0x6D2B79F5u;
}

float ParticleEmitter::random01() {
    // Reached when a stream runs before any burst. The seed alone starts the sequence, and the low
    // bit is set so that the state can't be zero.
    if (state_ == 0) state_ = mixBits(0x2545F491u, static_cast<std::uint32_t>(seed)) | 1u;
    // xorshift32: small, fast, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits, which a float holds exactly, divided by 2^24: the result is at least 0 and
    // always below 1.
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

// Uniform over the band of directions from `hollow` to `spread` degrees of `axis` (a cap when hollow is 0).
Vec3 ParticleEmitter::randomDirectionAround(Vec3 axis) {
    const float length = glm::length(axis);
    // A zero direction falls back to straight up, avoiding a division by zero.
    const Vec3 forward = length > 0.0f ? axis / length : kWorldUp;
    const float outer = std::clamp(spread, 0.0f, 180.0f);
    const float cosSpread = math::cos(glm::radians(outer));
    // Hollow can't exceed the spread. When both are 90 the cosine stays at about 0 and the
    // directions form a flat ring.
    const float cosHollow = math::cos(glm::radians(std::clamp(hollow, 0.0f, outer)));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the sphere's
    // surface; an even angle would crowd them round the axis. For spread 30 and hollow 0 it lies
    // between 0.866 and 1.
    const float cosAngle = cosHollow - random01() * (cosHollow - cosSpread);
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    float sine = 0.0f, cosine = 0.0f;
    math::sinCos(random01() * kTwoPi, sine, cosine);
    const Vec3 side = perpendicularTo(forward);
    const Vec3 other = glm::cross(forward, side);
    return forward * cosAngle + (side * cosine + other * sine) * sinAngle;
}

void ParticleEmitter::emit(int count, Vec3 position, Vec3 worldDirection) {
    // Also keeps a negative count from becoming a huge size in reserve().
    if (count <= 0) return;
    std::vector<Particle> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = position;
        if (emitRadius > 0.0f) {
            float sine = 0.0f, cosine = 0.0f;
            math::sinCos(random01() * kTwoPi, sine, cosine);
            // An even height with an even angle gives an even choice of direction. The distance is
            // drawn evenly too, so starting points are denser near the centre.
            const float height = randomSigned();
            const float across = std::sqrt(std::max(0.0f, 1.0f - height * height));
            p.position += Vec3(across * cosine, height, across * sine) * (emitRadius * random01());
        }
        const float speed = startSpeed * (1.0f + speedVariation * randomSigned());
        // A variation above 1 could make the speed negative; the limit stops such particles from
        // flying backwards. With speed 3 and variation 0.3 the range is 2.1 to 3.9.
        p.velocity = randomDirectionAround(worldDirection) * std::max(0.0f, speed);
        p.lifetime = std::max(kShortestLife, lifetime * (1.0f + lifetimeVariation * randomSigned()));
        if (!palette.empty()) {
            // With three colours a draw of 0.5 gives 1.5, hence entry 1. An empty palette makes no
            // draw and leaves the particle's default colour.
            const auto pick = static_cast<std::size_t>(random01() * static_cast<float>(palette.size()));
            p.colour = palette[std::min(pick, palette.size() - 1)];
        }
        p.rotation = random01() * 360.0f;
        p.spin = spin * randomSigned();
        p.phase = random01() * kTwoPi;
        made.push_back(p);
    }
    // The system applies the limit, so particles beyond it are dropped after their random numbers
    // have been drawn.
    world().module<ParticleSystem>().add(*this, made, maxParticles);
}

}  // namespace ef
