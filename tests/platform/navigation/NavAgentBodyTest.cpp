// Agents on entities with a dynamic rigid body, over a mesh built from the physics world's static
// colliders: the agent steers the body, shoves still move it, and a disabled agent lets it fly.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/navigation/NavTestWorld.h"

using eftest::distanceAcross;

namespace {

// Tests of agents that walk by way of a dynamic rigid body, each in a fresh world holding an empty
// arena. A test first lays static boxes under the arena and has a mesh built from them, then
// places a walker on it, gives it a destination and steps the world. The checks read position and
// velocity back from the entity and its body, so they see the combined result of agent, gravity
// and impulses. The mesh has to exist before a walker is created, because the tests expect it to
// join that mesh.
class NavAgentBody : public ::testing::Test {
protected:
    ef::World world;
    ef::PhysicsWorld& physics = world.module<ef::PhysicsWorld>();
    ef::NavigationSystem& navigation = world.module<ef::NavigationSystem>();
    ef::Entity& arena = world.createEntity("arena");

    // The batch stays open until the return, so the collider is added and given its size within
    // one batch. Centre is a world position, even under a parent.
    ef::BoxCollider& solid(const char* name, ef::Vec3 centre, ef::Vec3 size, ef::Entity* parent) {
        ef::Entity& e = world.createEntity(name, parent);
        e.transform().setPosition(centre);
        ef::World::ConstructionBatch batch(world);
        auto& box = e.addComponent<ef::BoxCollider>();
        box.setSize(size);
        return box;
    }
    // A 20 m square floor (top at y = 0) under the arena, and its mesh.
    void buildFloor() {
        solid("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, &arena);
        ef::Entity& holder = world.createEntity("navmesh");
        // The holder is inactive while the builder is added and its root set, so activation finds
        // the root in place. The mesh is expected right after activation, without a world step.
        holder.setActive(false);
        holder.addComponent<ef::NavMeshBuilder>().root = &arena;
        holder.setActive(true);
        ASSERT_TRUE(navigation.hasNavMesh());
    }
    // An enemy-like body: a 2 m capsule of 1 kg whose origin is 1 m above its feet, with an agent.
    ef::NavAgent& walker(ef::Vec3 feet) {
        // The three heights have to agree: the origin is lifted 1 m above the feet, which is half
        // the 2 m capsule, and the base offset of 1 tells the agent so. Feet at y = 0 give an
        // origin at y = 1.
        ef::Entity& e = world.createEntity("walker");
        e.transform().setPosition(feet + ef::Vec3(0.0f, 1.0f, 0.0f));
        ef::World::ConstructionBatch batch(world);
        auto& capsule = e.addComponent<ef::CapsuleCollider>();
        capsule.setRadius(0.4f);
        capsule.setHeight(2.0f);
        e.addComponent<ef::Rigidbody>().setConstraints(ef::RigidbodyConstraints::FreezeRotation);
        auto& agent = e.addComponent<ef::NavAgent>();
        agent.setBaseOffset(1.0f);
        agent.setSpeed(2.0f);
        return agent;
    }
    ef::Rigidbody& bodyOf(ef::NavAgent& agent) { return *agent.entity().getComponent<ef::Rigidbody>(); }
    // Tests the distance before each step, for at most seconds * 60 steps, so 8 seconds allow 480.
    // An arrival in the very last step is not looked at and gives false.
    bool walkTo(ef::NavAgent& agent, ef::Vec3 target, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (distanceAcross(agent.transform().position(), target) < 0.3f) return true;
            world.step();
        }
        return false;
    }
};

TEST_F(NavAgentBody, TheMeshComesFromStaticSolidCollidersOnly) {
    solid("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, &arena);
    solid("pillar", {-5.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, &arena);
    solid("sensor", {0.0f, 1.0f, 0.0f}, {3.0f, 2.0f, 3.0f}, &arena).setTrigger(true);
    ef::BoxCollider& crate = solid("crate", {5.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, &arena);
    {
        ef::World::ConstructionBatch batch(world);
        crate.entity().addComponent<ef::Rigidbody>();
    }
    ef::Entity& holder = world.createEntity("navmesh");
    holder.setActive(false);
    holder.addComponent<ef::NavMeshBuilder>().root = &arena;
    holder.setActive(true);

    // The sideways reach is far smaller than the obstacles: the pillar's faces are 0.5 m from its
    // centre, so floor beside it cannot answer for the point inside.
    const ef::Vec3 reach{0.05f, 0.3f, 0.05f};
    EXPECT_TRUE(navigation.nearestPoint({8.0f, 0.0f, 8.0f}, reach)) << "the floor";
    EXPECT_FALSE(navigation.nearestPoint({-5.0f, 0.0f, 0.0f}, reach)) << "inside the static pillar";
    EXPECT_TRUE(navigation.nearestPoint({0.0f, 0.0f, 0.0f}, reach)) << "a trigger is no obstacle";
    EXPECT_TRUE(navigation.nearestPoint({5.0f, 0.0f, 0.0f}, reach))
        << "a crate with a dynamic body moves away";
}

TEST_F(NavAgentBody, TheAgentDrivesTheBodyAndGravityKeepsItOnTheFloor) {
    buildFloor();
    ef::NavAgent& agent = walker({-6.0f, 0.0f, 0.0f});
    world.step();
    ASSERT_TRUE(agent.isOnNavMesh());
    agent.setDestination({6.0f, 0.0f, 0.0f});
    // At 2 m/s the walker covers at most 4 m of the 12 m here, so it is still at full speed when
    // measured.
    world.stepSeconds(2.0f);
    EXPECT_NEAR(bodyOf(agent).velocity().x, 2.0f, 0.2f) << "the body walks at the agent's speed";
    EXPECT_TRUE(walkTo(agent, {6.0f, 0.0f, 0.0f}, 8.0f));
    EXPECT_NEAR(agent.transform().position().y, 1.0f, 0.1f);
}

TEST_F(NavAgentBody, AChasingBodyCanStillBeShoved) {
    buildFloor();
    ef::NavAgent& agent = walker({-6.0f, 0.0f, 0.0f});
    agent.setDestination({6.0f, 0.0f, 0.0f});
    world.stepSeconds(1.0f);
    const float zBefore = agent.transform().position().z;

    bodyOf(agent).addForce({0.0f, 0.0f, 4.0f}, ef::ForceMode::Impulse);  // 4 m/s sideways, agent still on
    world.stepSeconds(0.3f);
    // Unopposed, 4 m/s for 0.3 s would be 1.2 m; the lower bound leaves room for the agent
    // steering back.
    EXPECT_GT(agent.transform().position().z - zBefore, 0.4f) << "the shove moved it";
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(walkTo(agent, {6.0f, 0.0f, 0.0f}, 10.0f)) << "and it walks on from where it was shoved to";
}

TEST_F(NavAgentBody, DisabledThenHitTheBodyIsThrownFreelyAndReEnabledOnTheFloorItResumes) {
    buildFloor();
    ef::NavAgent& agent = walker({-6.0f, 0.0f, 0.0f});
    agent.setDestination({6.0f, 0.0f, 0.0f});
    world.stepSeconds(1.0f);
    ef::Rigidbody& body = bodyOf(agent);

    // Disabled before the impulse, so the agent has no part in the flight that follows.
    agent.setEnabled(false);
    body.addForce({-4.0f, 5.0f, 0.0f}, ef::ForceMode::Impulse);  // thrown back and up
    const float thrownX = body.velocity().x;
    ASSERT_NEAR(thrownX, -2.0f, 0.1f) << "walking at +2, thrown at -4";
    const ef::Vec3 start = agent.transform().position();
    world.stepSeconds(0.3f);
    EXPECT_GT(agent.transform().position().y - start.y, 0.8f);
    EXPECT_NEAR(agent.transform().position().x - start.x, thrownX * 0.3f, 0.05f) << "against the agent's way";
    EXPECT_NEAR(body.velocity().x, thrownX, 1e-3f) << "nothing steers it in the air";
    EXPECT_FALSE(agent.isOnNavMesh());

    world.stepSeconds(2.0f);  // landed
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    // No destination is set after enabling, so arriving shows that the earlier one was kept.
    EXPECT_TRUE(walkTo(agent, {6.0f, 0.0f, 0.0f}, 10.0f));
}

TEST_F(NavAgentBody, ThrownOverTheEdgeAndReEnabledItIsOffTheMeshAndFallsFreely) {
    buildFloor();
    ef::NavAgent& agent = walker({8.0f, 0.0f, 0.0f});
    // The goal lies opposite to the coming throw, so any steering in the air would show as a
    // change in x velocity.
    agent.setDestination({0.0f, 0.0f, 0.0f});
    world.step();
    ef::Rigidbody& body = bodyOf(agent);

    agent.setEnabled(false);
    body.addForce({6.0f, 3.0f, 0.0f}, ef::ForceMode::Impulse);
    world.stepSeconds(1.0f);
    ASSERT_GT(agent.transform().position().x, 10.5f) << "over the edge";

    agent.setEnabled(true);  // the recovery, too late
    EXPECT_FALSE(agent.isOnNavMesh());
    // Sampled after enabling, so the comparison below covers the time in which the agent is
    // enabled but off the mesh.
    const float vx = body.velocity().x;
    const float y = agent.transform().position().y;
    world.stepSeconds(0.5f);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_NEAR(body.velocity().x, vx, 1e-3f) << "the agent does not steer a falling body";
    EXPECT_LT(agent.transform().position().y, y - 1.0f);
}

}  // namespace
