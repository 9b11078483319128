// The strike detectors: the box of ScalpeUpObject by tool, fever and scale upgrade, the hits it gives per
// physics step, and the ray row of CollisionDetector.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "player/CollisionDetector.h"
#include "tests/player/StrikeArena.h"

namespace {

using strikefix::StrikeArena;
using strikefix::Tool;

// Impulses of one hit from a player facing +z with no power upgrade, newton-seconds.
const ef::Vec3 kNormalHit{0.0f, 0.25f, 0.5f};
const ef::Vec3 kFeverHit{0.0f, 0.6f, 0.75f};

void expectVec3Near(ef::Vec3 actual, ef::Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct BoxCase {
    Tool tool;
    bool fever;
    int scaleLevel;
    ef::Vec3 halfExtents;
};

// How CTest and the test log show a case.
void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << strikefix::toolName(c.tool) << (c.fever ? " fever" : "") << ", scale level " << c.scaleLevel;
}

class StrikeBoxTable : public StrikeArena, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(StrikeBoxTable, HalfExtentsFollowToolFeverAndScaleLevel) {
    const BoxCase c = GetParam();
    build(c.tool, c.scaleLevel);
    player->forceBool = c.fever;
    expectVec3Near(detector().boxHalfExtents(), c.halfExtents);
}

INSTANTIATE_TEST_SUITE_P(Boxes, StrikeBoxTable,
                         ::testing::Values(BoxCase{Tool::Tool1, false, 0, {1.2f, 0.6f, 0.6f}},
                                           BoxCase{Tool::Tool2, false, 0, {0.8f, 0.4f, 0.4f}},
                                           BoxCase{Tool::Tool3, false, 0, {0.8f, 0.4f, 0.4f}},
                                           BoxCase{Tool::Tool3, false, 40, {1.8f, 1.4f, 1.4f}},
                                           BoxCase{Tool::Tool1, false, 40, {2.2f, 1.6f, 1.6f}},
                                           BoxCase{Tool::Tool1, true, 40, {1.8f, 1.8f, 1.8f}},
                                           BoxCase{Tool::Tool2, true, 40, {1.8f, 1.8f, 1.8f}},
                                           BoxCase{Tool::Tool3, true, 0, {0.8f, 0.8f, 0.8f}},
                                           // The saved level is capped at 61 (growth 1.525).
                                           BoxCase{Tool::Tool1, false, 61, {2.725f, 2.125f, 2.125f}},
                                           BoxCase{Tool::Tool1, false, 100, {2.725f, 2.125f, 2.125f}},
                                           BoxCase{Tool::Tool2, true, 100, {2.325f, 2.325f, 2.325f}}),
                         [](const auto& info) {
                             return strikefix::toolName(info.param.tool) + "_" +
                                    strikefix::levelName(info.param.scaleLevel) +
                                    (info.param.fever ? "_Fever" : "");
                         });

class StrikeBox : public StrikeArena {};

TEST_F(StrikeBox, OpenWindowHitsEveryEnemyColliderInTheBoxOncePerStep) {
    build(Tool::Tool1);
    Enemy& near = enemyAt({0.0f, 0.5f, 1.2f});
    Enemy& far = enemyAt({0.0f, 0.5f, 3.0f});
    Enemy& twoColliders = enemyAt({0.9f, 0.5f, 1.0f});
    {
        ef::World::ConstructionBatch batch(world);
        ef::Entity& second = twoColliders.entity();
        auto& box = second.addComponent<ef::BoxCollider>();
        box.setSize(ef::Vec3(0.5f));
        box.setCenter({0.0f, 0.2f, 0.0f});
    }
    world.step();
    detector().isfire = true;
    world.step(0.02f);
    detector().isfire = false;
    world.step(0.02f);

    expectVec3Near(velocityOf(near), kNormalHit / 100.0f, 1e-5f);
    expectVec3Near(velocityOf(far), ef::Vec3(0.0f));
    expectVec3Near(velocityOf(twoColliders), 2.0f * kNormalHit / 100.0f, 1e-5f);
}

TEST_F(StrikeBox, ClosedWindowQueriesNothingEvenInFever) {
    build(Tool::Tool1);
    Enemy& enemy = enemyAt({0.0f, 0.5f, 1.2f});
    player->forceBool = true;
    world.stepSeconds(0.2f);
    expectVec3Near(velocityOf(enemy), ef::Vec3(0.0f));
}

TEST_F(StrikeBox, FeverWindowGivesTheFixedFeverImpulses) {
    build(Tool::Tool2);
    Enemy& enemy = enemyAt({0.0f, 0.5f, 1.2f});
    world.step();
    player->forceBool = true;
    detector().isfire = true;
    world.step(0.02f);
    expectVec3Near(velocityOf(enemy), kFeverHit / 100.0f, 1e-5f);
}

TEST_F(StrikeBox, OnlyEnemyTaggedCollidersOnSearchedLayersAreHit) {
    build(Tool::Tool1);
    Enemy& untagged = enemyAt({0.3f, 0.5f, 1.0f}, 100.0f, "Untagged");
    Enemy& elsewhere = enemyAt({-0.3f, 0.5f, 1.0f});
    elsewhere.entity().setLayer(9);
    detector()._layer = ef::kAllLayers & ~ef::layerBit(9);
    world.step();
    detector().isfire = true;
    world.step(0.02f);
    expectVec3Near(velocityOf(untagged), ef::Vec3(0.0f));
    expectVec3Near(velocityOf(elsewhere), ef::Vec3(0.0f));
}

TEST_F(StrikeBox, BoxTurnsWithTheDetector) {
    // Tool1's long half extent (1.2) runs along the detector's own x; turned a quarter about y that axis
    // lies along world z, where the unturned box reaches only 0.6.
    build(Tool::Tool1);
    ef::Entity& detectorEntity = detector().entity();
    detectorEntity.setParent(nullptr);
    detectorEntity.transform().setPosition({0.0f, 0.5f, 0.0f});
    Enemy& enemy = enemyAt({0.0f, 0.5f, 1.0f});  // its collider spans z 0.75..1.25
    world.step();

    detector().isfire = true;
    world.step(0.02f);
    expectVec3Near(velocityOf(enemy), ef::Vec3(0.0f));

    detectorEntity.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    world.step(0.02f);
    expectVec3Near(velocityOf(enemy), kNormalHit / 100.0f, 1e-5f);
}

// ---- the ray row ----

class RayRow : public StrikeArena {
protected:
    CollisionDetector* feeler = nullptr;
    ef::BoxCollider* span = nullptr;

    // A feeler on a 1.03 m wide collider whose minimum x is at 2.0, at height 0.5 and depth 0.
    void buildFeeler(int rays, ef::Vec3 eulerDegrees = ef::Vec3(0.0f)) {
        build(Tool::Tool1);
        ef::World::ConstructionBatch batch(world);
        ef::Entity& e = world.createEntity("Feeler");
        e.setLayer(ef::kIgnoreRayCastLayer);  // its own rays start inside its collider
        e.transform().setPosition({2.515f, 0.5f, 0.0f});
        e.transform().setEulerAngles(eulerDegrees);
        span = &e.addComponent<ef::BoxCollider>();
        span->setSize({1.03f, 0.1f, 0.1f});
        span->setTrigger(true);
        feeler = &e.addComponent<CollisionDetector>();
        feeler->NoOfRays = rays;
        feeler->_col = span;
        feeler->_player = playerEntity;
    }
    // Casts the row once more and returns the rays it drew (drawn lines last until the frame ends).
    std::vector<ef::DebugLine> castRow() {
        const std::size_t before = physics.debugLines().size();
        feeler->onUpdate(0.0f);
        return {physics.debugLines().begin() + static_cast<std::ptrdiff_t>(before),
                physics.debugLines().end()};
    }
};

TEST_F(RayRow, TenRaysSpanTheColliderInsideItsMargins) {
    buildFeeler(10);
    world.step();
    const std::vector<ef::DebugLine> rays = castRow();
    ASSERT_EQ(rays.size(), 10u);
    const float minX = span->worldBounds().min.x;
    const float spacing = (1.03f - 2.0f * 0.015f) / 9.0f;  // 0.111
    for (std::size_t k = 0; k < rays.size(); ++k) {
        EXPECT_NEAR(rays[k].from.x - minX, 0.015f + spacing * static_cast<float>(k), 1e-4f) << "ray " << k;
        EXPECT_NEAR(rays[k].from.y, 0.5f, 1e-5f);
        EXPECT_NEAR(rays[k].from.z, 0.0f, 1e-5f);
        expectVec3Near(rays[k].to - rays[k].from, {0.0f, 0.0f, 0.25f}, 1e-5f);
    }
}

TEST_F(RayRow, DownwardForwardCastsBackwards) {
    buildFeeler(3, {30.0f, 0.0f, 0.0f});
    const ef::Vec3 forward = feeler->transform().forward();
    ASSERT_LT(forward.y, 0.0f);
    world.step();
    const std::vector<ef::DebugLine> rays = castRow();
    ASSERT_EQ(rays.size(), 3u);
    expectVec3Near(rays[0].to - rays[0].from, -forward * 0.25f, 1e-5f);
}

TEST_F(RayRow, OneRayCastsOnceAtTheStartAndNoneCastsNothing) {
    buildFeeler(1);
    world.step();
    std::vector<ef::DebugLine> rays = castRow();
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_NEAR(rays[0].from.x, span->worldBounds().min.x + 0.015f, 1e-5f);

    feeler->NoOfRays = 0;
    EXPECT_TRUE(castRow().empty());
    feeler->NoOfRays = -3;
    EXPECT_TRUE(castRow().empty());
}

TEST_F(RayRow, RayTouchingAnEnemyThrowsItWithTheFeverImpulses) {
    buildFeeler(10);
    // Spans x 2.95..3.45: only the last ray (x 3.015) meets it; its front face at z 0.15 is within reach.
    Enemy& touched = enemyAt({3.2f, 0.5f, 0.4f});
    Enemy& outOfReach = enemyAt({2.5f, 0.5f, 0.6f});  // front face at z 0.35
    Enemy& notAnEnemy = enemyAt({2.2f, 0.5f, 0.4f}, 100.0f, "Untagged");
    world.step();  // the first frame: one cast of the row
    expectVec3Near(velocityOf(touched), kFeverHit / 100.0f, 1e-5f);
    expectVec3Near(velocityOf(outOfReach), ef::Vec3(0.0f));
    expectVec3Near(velocityOf(notAnEnemy), ef::Vec3(0.0f));
}

}  // namespace
