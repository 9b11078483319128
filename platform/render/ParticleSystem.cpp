/*
 * Owns the live particles, moves them each frame and removes them when their time is up. They sit
 * in groups, one per emitter, each with a copy of the emitter's look, so a group can finish after
 * its emitter is gone. Emitters deliver particles through add(), and those with a steady rate also
 * sit in a stream list that onAnimation() asks to emit before it moves the groups. Unloading a
 * scene clears both lists and refuses new particles until the next load is counted.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEmitter.h"

namespace ef {

namespace {

constexpr float kFlutterRate = 5.0f;  // radians per second of a fluttering particle's sway

// Builds the path from the root down by recursion, such as "/Level/Torch" for Torch under Level.
std::string pathOf(const Entity& entity) {
    const std::string own = "/" + entity.name();
    return entity.parent() ? pathOf(*entity.parent()) + own : own;
}

}  // namespace

// Blends from start to end by the share of life used up, then multiplies by the particle's own
// colour. With alpha going from 1 to 0, half a life gives 0.5 times its own alpha.
Vec4 ParticleLook::colourOf(const Particle& particle) const {
    const float t = std::clamp(particle.lifeFraction(), 0.0f, 1.0f);
    return particle.colour * (startColour + (endColour - startColour) * t);
}

float ParticleLook::sizeOf(const Particle& particle) const {
    const float t = std::clamp(particle.lifeFraction(), 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

// Compares addresses. A group whose emitter is gone holds null and so matches none.
ParticleGroup* ParticleSystem::groupOf(const ParticleEmitter& emitter) const {
    for (const auto& group : groups_) {
        if (group->emitter.get() == &emitter) return group.get();
    }
    return nullptr;
}

void ParticleSystem::add(ParticleEmitter& emitter, const std::vector<Particle>& particles, int limit) {
    if (world().sceneLoadCount() < acceptFromLoad_) return;  // the scene is going away
    ParticleGroup* group = groupOf(emitter);
    if (!group) {
        groups_.push_back(std::make_unique<ParticleGroup>());
        group = groups_.back().get();
        group->emitter = Ref<ParticleEmitter>(emitter);
        group->source = pathOf(emitter.entity());
    }
    // Refreshed at each emission for the whole group, so particles already flying take on the
    // emitter's current look too.
    group->look = emitter.look();
    for (const Particle& p : particles) {
        // The limit counts the group's live particles. Older ones stay and the surplus of new ones
        // is dropped.
        if (static_cast<int>(group->particles.size()) >= limit) break;
        group->particles.push_back(p);
    }
}

void ParticleSystem::addStream(ParticleEmitter& emitter) {
    const Ref<ParticleEmitter> ref(emitter);
    // Listed once at most, as a second entry would make the emitter emit twice per frame.
    if (std::find(streams_.begin(), streams_.end(), ref) == streams_.end()) streams_.push_back(ref);
}

void ParticleSystem::removeStream(ParticleEmitter& emitter) {
    streams_.erase(std::remove(streams_.begin(), streams_.end(), Ref<ParticleEmitter>(emitter)),
                   streams_.end());
}

std::size_t ParticleSystem::liveCount() const {
    std::size_t count = 0;
    for (const auto& group : groups_) count += group->particles.size();
    return count;
}

std::size_t ParticleSystem::liveCountOf(const ParticleEmitter& emitter) const {
    const ParticleGroup* group = groupOf(emitter);
    return group ? group->particles.size() : 0;
}

void ParticleSystem::advance(ParticleGroup& group, float seconds) {
    const ParticleLook& look = group.look;
    // Dividing keeps the factor between 0 and 1 for any drag from 0 up, so a long frame can't
    // reverse the motion. Drag 2 over 0.5 s gives 1 / 2.
    const float keep = 1.0f / (1.0f + look.drag * seconds);
    auto& particles = group.particles;
    for (Particle& p : particles) {
        p.age += seconds;
        p.velocity.y -= look.gravity * seconds;
        p.velocity *= keep;
        // Uses the velocity just updated by gravity and drag, so the order of these steps affects
        // the path.
        p.position += p.velocity * seconds;
        if (look.flutter != 0.0f) {
            const float sway = p.phase + p.age * kFlutterRate;
            // Sway shifts the position but not the velocity, so it neither builds up speed nor
            // changes the direction in which a stretched particle is drawn.
            p.position += Vec3(math::cos(sway), 0.0f, math::sin(sway) * 0.5f) * (look.flutter * seconds);
        }
        p.rotation += p.spin * seconds;
    }
    // Runs after ageing, so particles that expire in this frame are gone before they can be drawn.
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

void ParticleSystem::onAnimation(float frameSeconds) {
    // Streams first: a particle emitted this frame has moved one frame when it is first drawn.
    const std::vector<Ref<ParticleEmitter>> streams = streams_;
    // Walks a copy of the list, so the loop stays valid even if streams are added or removed
    // meanwhile.
    for (const auto& ref : streams) {
        if (ParticleEmitter* emitter = ref.get(); emitter && emitter->isActiveAndEnabled())
            emitter->emitStream(frameSeconds);
    }
    for (const auto& group : groups_) advance(*group, frameSeconds);
    // Both conditions are needed: an empty group stays while its emitter lives, ready for the next
    // burst, and an orphaned group stays until its last particle dies.
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(),
                                 [](const auto& g) { return !g->emitter && g->particles.empty(); }),
                  groups_.end());
    streams_.erase(std::remove_if(streams_.begin(), streams_.end(), [](const auto& r) { return !r; }),
                   streams_.end());
}

void ParticleSystem::onSceneUnloading() {
    groups_.clear();
    streams_.clear();
    // Entities destroyed during the unload may still emit from onDestroy(). If the count is 4 now,
    // add() refuses them until it reaches 5.
    acceptFromLoad_ = world().sceneLoadCount() + 1;
}

}  // namespace ef
