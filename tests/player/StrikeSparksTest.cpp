// Strike sparks: one burst for each enemy a strike window hits, however many physics steps it keeps
// hitting it, again in the next window; flung up and back towards the tool, in the tool's hue at full
// brightness.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "player/ScalpeUpObject.h"
#include "player/StrikeSparks.h"

namespace {

struct Tool {
    explicit Tool(ef::World& world) : entity(world.createEntity("Tool")) {
        entity.setActive(false);
        detector = &entity.addComponent<ScalpeUpObject>();
        emitter = &entity.addComponent<ef::ParticleEmitter>();
        emitter->playOnEnable = false;
        emitter->burstCount = 8;
        emitter->lifetime = 5.0f;
        emitter->gravity = 0.0f;  // the sparks keep the aim they were thrown with
        renderer = &entity.addComponent<ef::MeshRenderer>();
        auto wood = std::make_shared<ef::Material>();
        wood->colour = {0.5f, 0.25f, 0.1f, 1.0f};
        renderer->setSharedMaterial(wood);
        sparks = &entity.addComponent<StrikeSparks>();
        sparks->sparks = ef::Ref<ef::ParticleEmitter>(*emitter);
        sparks->tool = ef::Ref<ef::Renderer>(*renderer);
        entity.setActive(true);
    }
    ef::Entity& entity;
    ScalpeUpObject* detector;
    ef::ParticleEmitter* emitter;
    ef::MeshRenderer* renderer;
    StrikeSparks* sparks;
};

TEST(StrikeSparks, OneBurstPerEnemyPerWindowInTheToolsHue) {
    ef::World world;
    Tool tool(world);
    ef::Entity& first = world.createEntity("enemy");
    first.transform().setPosition({0, 0, 2});
    ef::Entity& second = world.createEntity("enemy");
    second.transform().setPosition({1, 0, 2});
    ef::ParticleSystem& particles = world.module<ef::ParticleSystem>();

    tool.detector->isfire = true;
    for (int step = 0; step < 3; ++step) {
        tool.sparks->onHit(first);  // the detector hits it on every step it stays in the box
        world.step();
    }
    EXPECT_EQ(particles.liveCountOf(*tool.emitter), 8u);
    tool.sparks->onHit(second);
    EXPECT_EQ(particles.liveCountOf(*tool.emitter), 16u) << "another enemy, its own sparks";

    tool.detector->isfire = false;
    world.step();
    tool.detector->isfire = true;
    tool.sparks->onHit(first);
    EXPECT_EQ(particles.liveCountOf(*tool.emitter), 24u) << "the next strike sparks on it again";

    ASSERT_EQ(tool.emitter->palette.size(), 1u);
    const ef::Vec4 c = tool.emitter->palette[0];
    EXPECT_NEAR(c.x, 1.0f, 1e-5f) << "full brightness";
    EXPECT_NEAR(c.y, 0.5f + 0.5f * tool.sparks->lift, 1e-5f);
    EXPECT_NEAR(c.z, 0.2f + 0.8f * tool.sparks->lift, 1e-5f);
    // Sparks fly up off the enemy's struck side and back towards the tool (at z = 0; the enemies at z = 2),
    // from between the two.
    for (const auto& group : particles.groups()) {
        for (const ef::Particle& p : group->particles) {
            EXPECT_LT(p.position.z, 2.0f);
            EXPECT_LT(p.velocity.z, 0.0f);
            EXPECT_GT(p.velocity.y, 0.0f);
        }
    }
}

}  // namespace
