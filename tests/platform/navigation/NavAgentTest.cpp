// Agents on the navigation mesh: paths around obstacles, stopping, avoidance, the on-mesh test, enabling
// and disabling, speed and turning. These agents have no rigid body, so they move their transforms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/platform/navigation/NavTestWorld.h"

using eftest::distanceAcross;
using eftest::NavTestWorld;

namespace {

// A 20 m square floor (top at y = 0) with its mesh built.
struct FloorWorld : NavTestWorld {
    FloorWorld() {
        floor("floor", 20.0f);
        builder(nullptr);
    }
};

TEST(NavAgent, ReachesATargetAroundAWall) {
    NavTestWorld t;
    t.floor("floor", 20.0f);
    t.box("wall", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 12.0f});  // x in ±0.5, z in ±6
    t.builder(nullptr);
    ef::NavAgent& agent = t.agent("agent", {-6.0f, 0.0f, 0.0f});
    const ef::Vec3 target{6.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent.setDestination(target));

    float widest = 0.0f;
    bool crossedWall = false;
    const bool arrived = t.stepUntil(
        [&] {
            const ef::Vec3 p = agent.transform().position();
            widest = std::max(widest, std::abs(p.z));
            crossedWall = crossedWall || (std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f);
            return distanceAcross(p, target) < 0.2f;
        },
        20.0f);
    EXPECT_TRUE(arrived) << "ended at x " << agent.transform().position().x;
    EXPECT_FALSE(crossedWall);
    EXPECT_GT(widest, 6.0f) << "the path goes round an end of the wall";
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f) << "the entity stays on the floor";
}

// A wave told every frame where its quarry is, as chasers are: each follows it round a wall, the same
// point told again changes nothing, and one agent's far-off destination does not leak to the others.
TEST(NavAgent, ChasersToldAMovingDestinationEveryFrameFollowItRoundAWall) {
    NavTestWorld t;
    t.floor("floor", 20.0f);
    t.box("wall", {0.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 12.0f});  // x in ±0.5, z in ±6
    t.builder(nullptr);
    std::vector<ef::NavAgent*> chasers;
    chasers.reserve(3);
    for (int i = 0; i < 3; ++i)
        chasers.push_back(&t.agent("chaser", {-7.0f, 0.0f, -2.0f + 2.0f * static_cast<float>(i)}));
    ef::NavAgent& stray = t.agent("stray", {-7.0f, 0.0f, 6.0f});
    // The quarry walks from the wall's far side round its end and back along it (1.5 m/s).
    const auto quarry = [](float time) {
        const float s = std::min(time * 1.5f, 18.0f);
        if (s < 8.0f) return ef::Vec3(4.0f, 0.0f, -4.0f + s);
        return ef::Vec3(4.0f - (s - 8.0f) * 0.5f, 0.0f, 4.0f);
    };
    float time = 0.0f;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        for (ef::NavAgent* chaser : chasers) ASSERT_TRUE(chaser->setDestination(quarry(time)));
        EXPECT_FALSE(stray.setDestination({40.0f, 0.0f, 40.0f})) << "nothing of the mesh is near";
        t.world.step();
        time += ef::Clock::kHeadlessFrame;
        for (const ef::NavAgent* chaser : chasers) {
            const ef::Vec3 p = chaser->transform().position();
            ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) << "walked through the wall";
        }
    }
    for (ef::NavAgent* chaser : chasers) {
        EXPECT_LT(distanceAcross(chaser->transform().position(), quarry(time)),
                  2.0f);                                    // three share the spot
        EXPECT_TRUE(chaser->setDestination(quarry(time)));  // the same point again
    }
    t.world.stepSeconds(2.0f);
    for (const ef::NavAgent* chaser : chasers)
        EXPECT_LT(distanceAcross(chaser->transform().position(), quarry(time)), 2.0f);
    EXPECT_LT(distanceAcross(stray.transform().position(), {-7.0f, 0.0f, 6.0f}), 0.3f)
        << "it had nowhere to go";
}

TEST(NavAgent, StopsAtTheStoppingDistance) {
    FloorWorld t;
    ef::NavAgent& agent = t.agent("agent", {-5.0f, 0.0f, 0.0f});
    agent.setStoppingDistance(2.0f);
    agent.setDestination({5.0f, 0.0f, 0.0f});
    t.world.stepSeconds(8.0f);
    EXPECT_NEAR(distanceAcross(agent.transform().position(), {5.0f, 0.0f, 0.0f}), 2.0f, 0.3f);
    EXPECT_LT(glm::length(agent.velocity()), 0.05f);

    agent.resetPath();
    const ef::Vec3 stopped = agent.transform().position();
    t.world.stepSeconds(1.0f);
    EXPECT_LT(glm::distance(agent.transform().position(), stopped), 0.05f);
}

TEST(NavAgent, TwoAgentsDoNotOverlap) {
    struct Case {
        const char* what;
        ef::Vec3 startA, goalA, startB, goalB;
    };
    const Case cases[] = {
        {"head on", {-5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {-5, 0, 0}},
        {"one goal", {-5, 0, -1}, {3, 0, 0}, {-5, 0, 1}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloorWorld t;
        ef::NavAgent& a = t.agent("a", c.startA, 0.5f);
        ef::NavAgent& b = t.agent("b", c.startB, 0.5f);
        a.setDestination(c.goalA);
        b.setDestination(c.goalB);
        float closest = 100.0f;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            t.world.step();
            closest = std::min(closest, distanceAcross(a.transform().position(), b.transform().position()));
        }
        EXPECT_GE(closest, 0.9f) << "radii add up to 1 m";
        EXPECT_LT(distanceAcross(a.transform().position(), c.goalA), 1.2f);
        EXPECT_LT(distanceAcross(b.transform().position(), c.goalB), 1.2f);
    }
}

TEST(NavAgent, IsOnTheMeshOnlyWithItsFeetNearIt) {
    struct Case {
        ef::Vec3 feet;
        bool onMesh;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, true},    {{0.0f, 0.35f, 0.0f}, true},  // a little above the floor
        {{0.0f, 0.65f, 0.0f}, false},                                // thrown into the air
        {{0.0f, -0.65f, 0.0f}, false},                               // sunk under the floor
        {{9.7f, 0.0f, 0.0f}, true},     // beyond the mesh's edge (about 9.6) by less than the radius
        {{10.3f, 0.0f, 0.0f}, false},   // over the arena's edge
        {{11.0f, -3.0f, 0.0f}, false},  // falling past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "feet at " << c.feet.x << ", " << c.feet.y);
        FloorWorld t;
        ef::NavAgent& agent = t.agent("agent", c.feet);
        EXPECT_EQ(agent.isOnNavMesh(), c.onMesh) << "when enabled";
        EXPECT_EQ(agent.setDestination({-5.0f, 0.0f, 0.0f}), c.onMesh);
        t.world.stepSeconds(0.5f);
        EXPECT_EQ(agent.isOnNavMesh(), c.onMesh) << "after moving";
        if (!c.onMesh) {
            EXPECT_EQ(agent.transform().position(), c.feet) << "an agent off the mesh does not move";
        }
    }
}

TEST(NavAgent, BaseOffsetPutsTheFeetBelowTheOrigin) {
    FloorWorld t;
    ef::Entity& e = t.world.createEntity("tall");
    e.transform().setPosition({0.0f, 1.0f, 0.0f});
    e.setActive(false);
    ef::NavAgent& agent = e.addComponent<ef::NavAgent>();
    agent.setBaseOffset(1.0f);
    e.setActive(true);
    ASSERT_TRUE(agent.isOnNavMesh());
    agent.setDestination({3.0f, 0.0f, 0.0f});
    t.world.stepSeconds(3.0f);
    EXPECT_NEAR(e.transform().position().x, 3.0f, 0.2f);
    EXPECT_NEAR(e.transform().position().y, 1.0f, 0.15f);
}

TEST(NavAgent, PushedOffTheEdgeItLetsGoAndPutBackItResumes) {
    FloorWorld t;
    ef::NavAgent& agent = t.agent("agent", {0.0f, 0.0f, 0.0f});
    agent.setDestination({-8.0f, 0.0f, 0.0f});
    t.world.stepSeconds(0.5f);
    ASSERT_TRUE(agent.isOnNavMesh());

    // Shoved over the edge by something else: the agent notices in its next update and leaves it alone.
    agent.transform().setPosition({10.6f, -0.2f, 0.0f});
    t.world.step();
    EXPECT_FALSE(agent.isOnNavMesh());
    for (float y : {-1.0f, -3.0f}) {  // falling
        agent.transform().setPosition({10.8f, y, 0.0f});
        t.world.step();
        EXPECT_FALSE(agent.isOnNavMesh());
        EXPECT_EQ(agent.transform().position(), ef::Vec3(10.8f, y, 0.0f));
    }

    // Landed back on the floor: it is on the mesh again and walks on to the destination it had.
    agent.transform().setPosition({5.0f, 0.0f, 0.0f});
    t.world.step();
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(t.stepUntil(
        [&] {
            return distanceAcross(agent.transform().position(), {-8, 0, 0}) < 0.2f;
        },
        8.0f));
}

TEST(NavAgent, DisabledItLeavesTheEntityAloneAndReEnabledOnTheFloorItResumes) {
    FloorWorld t;
    ef::NavAgent& agent = t.agent("agent", {-5.0f, 0.0f, 0.0f});
    agent.setDestination({5.0f, 0.0f, 0.0f});
    t.world.stepSeconds(0.5f);

    agent.setEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    const ef::Vec3 thrown{0.0f, 2.0f, 3.0f};
    agent.transform().setPosition(thrown);
    t.world.stepSeconds(0.5f);
    EXPECT_EQ(agent.transform().position(), thrown);

    agent.setEnabled(true);  // still in the air: enabled but off the mesh
    EXPECT_FALSE(agent.isOnNavMesh());
    t.world.step();
    EXPECT_EQ(agent.transform().position(), thrown);

    agent.setEnabled(false);
    agent.transform().setPosition({0.0f, 0.0f, 3.0f});  // landed
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(t.stepUntil(
        [&] {
            return distanceAcross(agent.transform().position(), {5, 0, 0}) < 0.2f;
        },
        6.0f));
}

TEST(NavAgent, SpeedChangesTakeEffectWhileWalking) {
    for (float factor : {1.0f, 2.0f}) {
        SCOPED_TRACE(factor);
        FloorWorld t;
        ef::NavAgent& agent = t.agent("agent", {-8.0f, 0.0f, 0.0f});
        agent.setSpeed(1.5f);
        agent.setAcceleration(100.0f);
        agent.setDestination({8.0f, 0.0f, 0.0f});
        t.world.step();
        agent.setSpeed(agent.speed() * factor);  // the way a runner's speed is doubled
        const float startX = agent.transform().position().x;
        t.world.stepSeconds(2.0f);
        EXPECT_NEAR(agent.transform().position().x - startX, 1.5f * factor * 2.0f, 0.2f);
        EXPECT_NEAR(glm::length(agent.velocity()), 1.5f * factor, 0.05f);
    }
}

TEST(NavAgent, TurnsItsEntityOnlyWhenAsked) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn);
        FloorWorld t;
        ef::NavAgent& agent = t.agent("agent", {0.0f, 0.0f, 0.0f});
        agent.setUpdateRotation(turn);
        agent.setAngularSpeed(90.0f);
        agent.setAcceleration(100.0f);
        agent.setDestination({8.0f, 0.0f, 0.0f});  // 90 degrees to the right of forward
        t.world.stepSeconds(0.5f);
        const ef::Vec3 forward = agent.transform().forward();
        if (turn) {
            EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 45.0f, 5.0f)
                << "90 degrees per second";
            t.world.stepSeconds(1.0f);
            EXPECT_NEAR(agent.transform().forward().x, 1.0f, 0.01f);
        } else {
            EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
        }
    }
}

TEST(NavAgent, ManyAgentsAllJoinAndDestroyedOnesLeave) {
    FloorWorld t;
    std::vector<ef::NavAgent*> agents;
    agents.reserve(100);
    for (int i = 0; i < 100; ++i) {  // more than a crowd first holds
        const int row = i / 10, column = i % 10;
        agents.push_back(&t.agent("agent", {-9.0f + 1.8f * static_cast<float>(column), 0.0f,
                                            -9.0f + 1.8f * static_cast<float>(row)}));
    }
    EXPECT_TRUE(std::all_of(agents.begin(), agents.end(), [](auto* a) { return a->isOnNavMesh(); }));
    for (int i = 0; i < 50; ++i) t.world.destroy(agents[static_cast<std::size_t>(i)]->entity());
    t.world.step();
    ef::NavAgent& survivor = *agents[50];  // at the corner of the half that is left
    survivor.setDestination({0.0f, 0.0f, -5.0f});
    EXPECT_TRUE(t.stepUntil(
        [&] {
            return distanceAcross(survivor.transform().position(), {0, 0, -5}) < 0.2f;
        },
        6.0f))
        << "it walks into the space the others left";
}

}  // namespace
