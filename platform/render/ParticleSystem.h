#pragma once
// ParticleSystem: the world's module that owns every live particle. Emitters hand it particles in groups
// (one per emitter, with the look they share); it moves and ages them once per frame in the animation
// slot, drops the dead ones, and lets the backend read the rest. A group whose emitter is gone lives on
// until its last particle dies. A scene load clears everything: nothing carries over to the next scene.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace ef {

class ParticleEmitter;

struct Particle;

// What the particles of one emitter share.
struct ParticleLook {
    Vec4 startColour{1.0f};
    Vec4 endColour{1.0f};
    float startSize = 0.2f;  // metres
    float endSize = 0.2f;
    float gravity = 0.0f;  // metres per second², downwards
    float drag = 0.0f;     // per second
    float flutter = 0.0f;  // metres per second, sideways
    float stretch = 0.0f;  // seconds
    std::shared_ptr<Sprite> sprite;

    // A particle's colour and size (metres across) at its age: its palette colour times the blend from
    // the start colour to the end colour, and the blend from the start size to the end size.
    Vec4 colourOf(const Particle& particle) const;
    float sizeOf(const Particle& particle) const;
};

struct Particle {
    Vec3 position{0.0f};  // world, metres
    Vec3 velocity{0.0f};  // metres per second
    Vec4 colour{1.0f};    // the palette colour, before the blend over life
    float age = 0.0f;     // seconds
    float lifetime = 1.0f;
    float rotation = 0.0f;  // degrees in the picture plane
    float spin = 0.0f;      // degrees per second
    float phase = 0.0f;     // radians: where its flutter starts

    // 0 at birth, 1 at death.
    float lifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

struct ParticleGroup {
    Ref<ParticleEmitter> emitter;  // null once the emitter is gone
    std::string source;            // the emitter's entity path ("/Parent/Child"), kept after it is gone
    ParticleLook look;
    std::vector<Particle> particles;
};

class ParticleSystem : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Particles;
    explicit ParticleSystem(World& world) : Module(world) {}

    // Adds particles for `emitter` (refreshing its group's look); at most `limit` live in its group.
    // Ignored while a scene is being unloaded.
    void add(ParticleEmitter& emitter, const std::vector<Particle>& particles, int limit);
    // Emitters with a stream register while enabled.
    void addStream(ParticleEmitter& emitter);
    void removeStream(ParticleEmitter& emitter);

    const std::vector<std::unique_ptr<ParticleGroup>>& groups() const { return groups_; }
    std::size_t liveCount() const;
    // The live particles of `emitter`'s group (0 when it has none).
    std::size_t liveCountOf(const ParticleEmitter& emitter) const;

    // Streams emit, then every particle ages and moves by the frame's seconds.
    void onAnimation(float frameSeconds) override;
    void onSceneUnloading() override;

private:
    ParticleGroup* groupOf(const ParticleEmitter& emitter) const;
    static void advance(ParticleGroup& group, float seconds);

    std::vector<std::unique_ptr<ParticleGroup>> groups_;
    std::vector<Ref<ParticleEmitter>> streams_;
    int acceptFromLoad_ = 0;  // particles are taken once this many scene loads have completed
};

}  // namespace ef
