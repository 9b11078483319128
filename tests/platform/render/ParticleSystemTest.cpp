// Particles: bursts and streams emit what their emitter says, live out their lifetime under gravity and
// drag, blend colour and size over life, outlive a destroyed emitter, repeat exactly for the same run,
// and never carry over into the next scene.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"

namespace {

// Drives emitters through a world in fixed frames and reads the resulting particles back from the
// world's ParticleSystem module. The particles sit in groups held by that module rather than in
// the emitter, which is why they can still be counted once the emitter is destroyed. Most tests
// build an emitter with makeEmitter, set its fields, call Play and then step the world; groupOf
// gives access to single particles. Worlds are not shared between tests, and the blending test
// needs none, as it works on a bare look and particle.
constexpr float kFrame = 1.0f / 60.0f;

// An emitter that does not burst when enabled, living exactly its lifetime; `setUp` sets the rest
// before it becomes live.
template <class SetUp>
ef::ParticleEmitter& makeEmitter(ef::World& world, ef::Vec3 position, SetUp setUp) {
    ef::Entity& e = world.createEntity("emitter");
    // The entity is inactive while the component is added and set up, so enabling happens once,
    // with the final values, and not with the defaults.
    e.setActive(false);
    e.transform().setPosition(position);
    auto& emitter = e.addComponent<ef::ParticleEmitter>();
    // With no burst on enabling, the particles counted later come from what the test itself
    // starts.
    emitter.playOnEnable = false;
    emitter.lifetimeVariation = 0.0f;
    setUp(emitter);
    e.setActive(true);
    return emitter;
}
// For tests that set their fields after the emitter is live, which works for bursts because the
// values are read when Play is called.
ef::ParticleEmitter& makeEmitter(ef::World& world, ef::Vec3 position = ef::Vec3(0.0f)) {
    return makeEmitter(world, position, [](ef::ParticleEmitter&) {});
}

// Finds the group that still refers to this emitter, or null if there is none. The callers use the
// result unchecked, so the emitter must have emitted before they ask.
const ef::ParticleGroup* groupOf(ef::World& world, const ef::ParticleEmitter& emitter) {
    for (const auto& group : world.module<ef::ParticleSystem>().groups())
        if (group->emitter.get() == &emitter) return group.get();
    return nullptr;
}

TEST(ParticleSystem, BurstsLiveTheirLifetimeAndOutliveTheirEmitter) {
    ef::World world;
    ef::ParticleEmitter& emitter = makeEmitter(world);
    emitter.burstCount = 12;
    emitter.lifetime = 0.5f;
    emitter.Play();
    ef::ParticleSystem& system = world.module<ef::ParticleSystem>();
    // Play emits at once: the burst is counted without a step in between.
    EXPECT_EQ(system.liveCountOf(emitter), 12u);

    world.destroy(emitter.entity());
    // At 0.4 s the particles are still within their 0.5 s; the further 0.2 s below takes them past
    // it. The count is now the system's total, because the emitter can no longer be asked about.
    world.stepSeconds(0.4f, kFrame);
    EXPECT_EQ(system.liveCount(), 12u) << "a burst lives on after its emitter is gone";
    world.stepSeconds(0.2f, kFrame);
    EXPECT_EQ(system.liveCount(), 0u);
    EXPECT_TRUE(system.groups().empty()) << "an empty group of a destroyed emitter is dropped";
}

TEST(ParticleSystem, EmitsOnEnableOnDestroyAndNotBeyondItsLimit) {
    struct Case {
        const char* what;
        bool playOnEnable, playOnDestroy;
        int burst, limit;
        // The first count is read straight after activation, the second one frame after the entity
        // is destroyed.
        std::size_t afterEnable, afterDestroy;
    };
    const Case cases[] = {
        {"burst when enabled", true, false, 10, 256, 10, 10},
        {"burst when destroyed (a pickup's sparkle)", false, true, 10, 256, 0, 10},
        {"neither", false, false, 10, 256, 0, 0},
        {"a burst larger than the limit is cut", true, false, 40, 25, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ef::World world;
        ef::Entity& e = world.createEntity("emitter");
        // The switches must be in place before the entity becomes active, since the burst on
        // enabling happens at that moment.
        e.setActive(false);
        auto& emitter = e.addComponent<ef::ParticleEmitter>();
        emitter.playOnEnable = c.playOnEnable;
        emitter.playOnDestroy = c.playOnDestroy;
        emitter.burstCount = c.burst;
        emitter.maxParticles = c.limit;
        // Far longer than the one frame stepped below, so a burst from enabling is still there in
        // the second count and none is lost to age.
        emitter.lifetime = 5.0f;
        e.setActive(true);
        ef::ParticleSystem& system = world.module<ef::ParticleSystem>();
        EXPECT_EQ(system.liveCount(), c.afterEnable);
        world.destroy(e);
        // The burst on destruction is counted after a full frame, so it has to survive that frame
        // as well.
        world.step(kFrame);
        EXPECT_EQ(system.liveCount(), c.afterDestroy);
    }
}

TEST(ParticleSystem, ParticlesFallUnderGravityAndSlowUnderDrag) {
    ef::World world;
    ef::ParticleEmitter& emitter = makeEmitter(world, {0, 10, 0});
    emitter.burstCount = 1;
    emitter.spread = 0.0f;  // straight along the direction
    emitter.direction = {0, 1, 0};
    emitter.startSpeed = 5.0f;
    // Without variation the one particle starts at exactly 5 m/s, and the expected values can be
    // worked out by hand.
    emitter.speedVariation = 0.0f;
    emitter.gravity = 10.0f;
    emitter.lifetime = 10.0f;
    emitter.Play();
    world.stepSeconds(1.0f, kFrame);
    const ef::Particle& p = groupOf(world, emitter)->particles.at(0);
    // Rising at 5 m/s against 10 m/s²: stopped after half a second, back at the start after one (to a
    // frame's worth of integration error).
    EXPECT_NEAR(p.velocity.y, -5.0f, 1e-3f);
    // The exact path returns to 10 m, as 5 × 1 − ½ × 10 × 1² = 0. Stepping in frames of 1/60 s can
    // miss that by about ½ × 10 × 1/60 = 0.083 m, which the tolerance of 0.1 allows.
    EXPECT_NEAR(p.position.y, 10.0f, 0.1f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);

    ef::ParticleEmitter& dragged = makeEmitter(world);
    dragged.burstCount = 1;
    dragged.spread = 0.0f;
    dragged.direction = {1, 0, 0};
    dragged.speedVariation = 0.0f;
    dragged.startSpeed = 4.0f;
    dragged.gravity = 0.0f;
    dragged.drag = 2.0f;
    dragged.lifetime = 10.0f;
    dragged.Play();
    world.stepSeconds(1.0f, kFrame);
    const ef::Particle& slowed = groupOf(world, dragged)->particles.at(0);
    // Exponential decay would leave 4 × e⁻² ≈ 0.54 m/s, well below the limit of 0.8.
    EXPECT_LT(slowed.velocity.x, 4.0f * 0.2f)
        << "drag 2 leaves well under a fifth of the speed after a second";
    // Drag may slow a particle but not turn it round.
    EXPECT_GT(slowed.velocity.x, 0.0f);
}

TEST(ParticleSystem, DirectionsStayInsideTheSpreadAndSpeedsInsideTheVariation) {
    const struct {
        // Directions fall between these two angles from the emitter's direction: the first case is
        // a full cone, the second a band reaching past the sideways plane, the third a flat disc.
        float hollow, spread;  // degrees
    } cases[] = {{0.0f, 20.0f}, {70.0f, 95.0f}, {90.0f, 90.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hollow);
        ef::World world;
        ef::ParticleEmitter& emitter = makeEmitter(world);
        // The turn shows that the direction is taken in the emitter's own space; the angles below
        // are therefore measured from world +x.
        emitter.entity().transform().setEulerAngles({0, 90, 0});  // local +z becomes world +x
        emitter.direction = {0, 0, 1};
        emitter.hollow = c.hollow;
        emitter.spread = c.spread;
        emitter.startSpeed = 5.0f;
        // A variation of 0.2 is a fraction of the start speed, so 5 m/s ranges from 4 to 6.
        emitter.speedVariation = 0.2f;
        emitter.burstCount = 200;
        emitter.Play();
        // Each starts at the opposite extreme, so the first particle replaces both.
        float widest = 0.0f, narrowest = 180.0f;
        for (const ef::Particle& p : groupOf(world, emitter)->particles) {
            const float speed = glm::length(p.velocity);
            EXPECT_GE(speed, 4.0f - 1e-4f);
            EXPECT_LE(speed, 6.0f + 1e-4f);
            // The x part over the speed is the cosine of the angle to +x. Rounding can push it
            // just past 1, where acos would give NaN, hence the clamp.
            const float angle = glm::degrees(std::acos(std::clamp(p.velocity.x / speed, -1.0f, 1.0f)));
            widest = std::max(widest, angle);
            narrowest = std::min(narrowest, angle);
        }
        EXPECT_LE(widest, c.spread + 0.01f);
        EXPECT_GE(narrowest, c.hollow - 0.01f) << "none inside the hollow";
        EXPECT_GT(widest - narrowest, (c.spread - c.hollow) * 0.5f) << "the burst fills its band";
    }
}

TEST(ParticleSystem, ColourAndSizeBlendOverLifeTimesThePaletteColour) {
    ef::ParticleLook look;
    look.startColour = {1.0f, 1.0f, 1.0f, 1.0f};
    look.endColour = {0.5f, 0.0f, 1.0f, 0.0f};
    look.startSize = 0.2f;
    look.endSize = 1.0f;
    ef::Particle p;
    p.colour = {1.0f, 0.5f, 0.2f, 1.0f};
    p.lifetime = 2.0f;
    p.age = 0.5f;  // a quarter of its life
    const ef::Vec4 c = look.colourOf(p);
    // A quarter of the way from 1 to 0.5 is 0.875. Green blends to 0.75 and is then multiplied by
    // the particle's own 0.5, giving 0.375.
    EXPECT_NEAR(c.x, 0.875f, 1e-5f);
    EXPECT_NEAR(c.y, 0.375f, 1e-5f);
    EXPECT_NEAR(c.z, 0.2f, 1e-5f);
    EXPECT_NEAR(c.w, 0.75f, 1e-5f);
    // 0.2 plus a quarter of the 0.8 between the sizes.
    EXPECT_NEAR(look.sizeOf(p), 0.4f, 1e-5f);
    // The life fraction would be 2.5 here; unclamped, the alpha would run on to −1.5.
    p.age = 5.0f;  // past its end: the end values
    EXPECT_NEAR(look.colourOf(p).w, 0.0f, 1e-6f);
    EXPECT_NEAR(look.sizeOf(p), 1.0f, 1e-6f);
}

TEST(ParticleSystem, StreamsEmitAtTheirRateWhileEnabled) {
    ef::World world;
    ef::ParticleEmitter& emitter = makeEmitter(world, ef::Vec3(0.0f), [](ef::ParticleEmitter& e) {
        e.rate = 30.0f;
        // Longer than the two seconds stepped in total, so no particle dies and the live count
        // equals the number emitted.
        e.lifetime = 10.0f;
    });
    world.stepFrames(60, kFrame);
    ef::ParticleSystem& system = world.module<ef::ParticleSystem>();
    // Sixty frames make one second at 30 a second; the margin of one allows for where the last
    // emission falls.
    EXPECT_NEAR(static_cast<double>(system.liveCountOf(emitter)), 30.0, 1.0);
    emitter.setEnabled(false);
    world.stepFrames(60, kFrame);
    // The count stays near 30 instead of dropping, so disabling ends the emission but leaves the
    // existing particles alive.
    EXPECT_NEAR(static_cast<double>(system.liveCountOf(emitter)), 30.0, 1.0) << "a disabled stream stops";
}

TEST(ParticleSystem, SameRunGivesTheSameParticlesAndPlacesDiffer) {
    // Every call runs in a new world, so equal results cannot come from state left by an earlier
    // call.
    const auto burst = [](ef::Vec3 at) {
        ef::World world;
        ef::ParticleEmitter& emitter = makeEmitter(world, at);
        emitter.burstCount = 5;
        emitter.spread = 90.0f;
        emitter.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        emitter.Play();
        world.stepFrames(10, kFrame);
        // Taken as a copy because the world and its groups are gone when the lambda returns.
        std::vector<ef::Particle> out = groupOf(world, emitter)->particles;
        // Positions become offsets from the emitter, so bursts from different places can be
        // compared.
        for (ef::Particle& p : out) p.position -= at;
        return out;
    };
    const auto a = burst({1, 2, 3}), b = burst({1, 2, 3}), elsewhere = burst({7, 2, 3});
    ASSERT_EQ(a.size(), b.size());
    bool anyDiffers = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].colour, b[i].colour);
        // Velocities are compared because subtracting the place could by rounding alone make the
        // positions differ. One differing particle is enough.
        anyDiffers = anyDiffers || a[i].velocity != elsewhere[i].velocity;
    }
    EXPECT_TRUE(anyDiffers) << "copies of one template bursting in different places look different";
}

TEST(ParticleSystem, ASceneLoadClearsEveryParticleAndTakesNoneFromTheOldScene) {
    ef::World world;
    // The new scene adds nothing of its own, so any particle found after the load would come from
    // the old one.
    world.scenes().add("next", [](ef::World&) { return true; });
    ef::ParticleEmitter& kept = makeEmitter(world);
    kept.lifetime = 10.0f;
    kept.Play();
    ef::ParticleEmitter& dying = makeEmitter(world);
    dying.playOnDestroy = true;  // destroyed by the load: its burst must not reach the next scene
    dying.lifetime = 10.0f;
    // Without live particles before the load, the zero after it would prove nothing.
    ASSERT_GT(world.module<ef::ParticleSystem>().liveCount(), 0u);
    ASSERT_TRUE(world.loadSceneNow("next"));
    EXPECT_EQ(world.module<ef::ParticleSystem>().liveCount(), 0u);
    ef::ParticleEmitter& fresh = makeEmitter(world);
    fresh.Play();
    // Exactly the default burst of 10: a burst held back from the destroyed emitter would show up
    // here as extra particles.
    EXPECT_EQ(world.module<ef::ParticleSystem>().liveCount(), 10u) << "the new scene emits as usual";
}

}  // namespace
