// Overlap and ray queries, world bounds, and the static triangles handed to navigation.

#include <algorithm>

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using ef::Vec3;
using eftest::PhysicsTest;

class PhysicsQuery : public PhysicsTest {};

TEST_F(PhysicsQuery, OrientedBoxFindsWhatTheAxisAlignedOneMisses) {
    auto& target = entityAt("target", {1.2f, 0, 1.2f});  // on the diagonal between +x and +z
    auto& ball = sphere(target, 0.1f);
    struct Case {
        const char* name;
        float yawDegrees;
        bool found;
    };
    const Case cases[] = {
        {"axis-aligned", 0.0f, false}, {"turned 45 degrees", 45.0f, true}, {"turned -45", -45.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Long along local z, thin along local x: turned +45 degrees about y its long axis runs to (+x, +z).
        const auto found =
            physics.overlapBox({0, 0, 0}, {0.2f, 0.5f, 2.0f}, ef::rotationFromEuler({0, c.yawDegrees, 0}));
        EXPECT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found && !found.empty()) {
            EXPECT_EQ(found[0], &ball);
        }
    }
}

TEST_F(PhysicsQuery, MasksSelectLayers) {
    for (int layer : {0, 8, 9}) {
        auto& e = entityAt("on" + std::to_string(layer), {0, 0, 0});
        e.setLayer(layer);
        sphere(e);
    }
    struct Case {
        ef::LayerMask mask;
        std::size_t expected;
    };
    const Case cases[] = {
        {ef::kAllLayers, 3}, {ef::layerBit(8), 1}, {ef::layerBit(8) | ef::layerBit(9), 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 1.0f, c.mask).size(), c.expected);
        EXPECT_EQ(physics.overlapBox({0, 0, 0}, Vec3(1.0f), ef::identityRotation(), c.mask).size(),
                  c.expected);
    }
}

TEST_F(PhysicsQuery, EveryColliderAppearsOnceAndTwoOnOneEntityAppearTwice) {
    auto& pair = entityAt("pair", {0, 0, 0});
    auto& left = box(pair, {1, 1, 1}, {-0.4f, 0, 0});
    auto& right = box(pair, {1, 1, 1}, {0.4f, 0, 0});
    auto& bodyRoot = entityAt("body", {0, 0, 3});
    body(bodyRoot, 1.0f, false);
    auto& partA = box(entityAt("partA", {-0.4f, 0, 3}, &bodyRoot));
    auto& partB = box(entityAt("partB", {0.4f, 0, 3}, &bodyRoot));
    auto& zone = sphere(entityAt("zone", {0, 0, -3}), 1.0f, true);
    auto& big = box(entityAt("big", {0, -5, 0}), {20, 1, 20});  // many contact points with the probe

    auto found = physics.overlapBox({0, -1, 0}, {10, 5, 10}, ef::identityRotation());
    std::sort(found.begin(), found.end());
    std::vector<ef::Collider*> expected{&left, &right, &partA, &partB, &zone, &big};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);

    const auto solids = physics.overlapBox({0, -1, 0}, {10, 5, 10}, ef::identityRotation(), ef::kAllLayers,
                                           ef::TriggerQuery::Ignore);
    EXPECT_EQ(solids.size(), 5u);
    EXPECT_EQ(std::count(solids.begin(), solids.end(), &zone), 0);
}

TEST_F(PhysicsQuery, RayReturnsTheNearestHitOnItsMask) {
    // Unit boxes along +x: x = 2 on the ignore-ray-cast layer, x = 4 on the default one, x = 6 on layer 8.
    const std::pair<float, int> boxes[] = {{2.0f, ef::kIgnoreRayCastLayer}, {4.0f, 0}, {6.0f, 8}};
    for (const auto& [x, layer] : boxes) {
        auto& e = entityAt("at" + std::to_string(static_cast<int>(x)), {x, 0, 0});
        e.setLayer(layer);
        box(e);
    }
    struct Case {
        const char* name;
        ef::LayerMask mask;
        float reach;
        Vec3 direction;
        const char* expectedEntity;  // nullptr: no hit
        float expectedDistance;
    };
    const Case cases[] = {
        {"default layers skip ignore-ray-cast", ef::kDefaultRayCastLayers, 100, {1, 0, 0}, "at4", 3.5f},
        {"all layers", ef::kAllLayers, 100, {1, 0, 0}, "at2", 1.5f},
        {"only layer 8", ef::layerBit(8), 100, {1, 0, 0}, "at6", 5.5f},
        {"direction need not be unit length", ef::layerBit(8), 100, {7, 0, 0}, "at6", 5.5f},
        {"out of reach", ef::kAllLayers, 1.0f, {1, 0, 0}, nullptr, 0},
        {"pointing away", ef::kAllLayers, 100, {-1, 0, 0}, nullptr, 0},
        {"zero direction", ef::kAllLayers, 100, {0, 0, 0}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = physics.rayCast({0, 0, 0}, c.direction, c.reach, c.mask);
        ASSERT_EQ(hit.has_value(), c.expectedEntity != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->collider->entity().name(), c.expectedEntity);
        EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-3f);
        EXPECT_NEAR(hit->point.x, c.expectedDistance, 1e-3f);
        EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
    }
}

TEST_F(PhysicsQuery, QueriesSeeBodiesWhereTheLastStepLeftThem) {
    auto& e = entityAt("faller", {0, 5, 0});
    sphere(e);
    body(e);
    EXPECT_EQ(physics.overlapSphere({0, 5, 0}, 0.1f).size(), 1u);  // a new collider at its pose of creation
    world.stepSeconds(0.5f, ef::Clock::kFixedStep);
    EXPECT_TRUE(physics.overlapSphere({0, 5, 0}, 0.1f).empty());
    EXPECT_EQ(physics.overlapSphere(e.transform().position(), 0.1f).size(), 1u);
}

TEST_F(PhysicsQuery, WorldBoundsFollowTheTransform) {
    auto& turned = entityAt("turned", {1, 0, 0});
    turned.transform().setEulerAngles({0, 45, 0});
    auto& square = box(turned, {2, 1, 2});
    auto& scaled = entityAt("scaled", {0, 2, 0});
    scaled.transform().setLocalScale({1, 3, 1});
    auto& ball = sphere(scaled, 0.5f);
    auto& pill = entityAt("pill", {0, 0, 5});
    auto& capsule = pill.addComponent<ef::CapsuleCollider>();  // radius 0.5, height 2 along y

    const float diagonal = std::sqrt(2.0f);
    EXPECT_NEAR(square.worldBounds().min.x, 1 - diagonal, 1e-4f);
    EXPECT_NEAR(square.worldBounds().max.z, diagonal, 1e-4f);
    EXPECT_NEAR(square.worldBounds().size().y, 1.0f, 1e-4f);
    EXPECT_NEAR(ball.worldBounds().size().x, 3.0f, 1e-4f);  // radius scales with the largest axis
    EXPECT_NEAR(capsule.worldBounds().size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(capsule.worldBounds().size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(capsule.worldBounds().center().z, 5.0f, 1e-4f);
}

// Shapes are rebuilt when a collider says it changed and when a scale above it changes, not otherwise.
TEST_F(PhysicsQuery, EditsAndScalesMadeAfterTheFirstStepReshapeTheSimulatedCollider) {
    auto& stand = entityAt("stand", {0, 0, 0});
    auto& plate = entityAt("plate", {0, 0, 0}, &stand);
    auto& slab = box(plate, {2, 0.2f, 2});
    stepOnce();
    const auto reach = [&](float x) {
        const auto hit = physics.rayCast({x, 5, 0}, {0, -1, 0}, 10.0f);
        return hit && hit->collider == &slab;
    };
    EXPECT_TRUE(reach(0.9f));
    EXPECT_FALSE(reach(1.5f));
    stand.transform().setLocalScale({2, 1, 2});  // the parent's scale: the slab is now 4 m wide
    stepOnce();
    EXPECT_TRUE(reach(1.9f));
    EXPECT_FALSE(reach(2.5f));
    slab.setSize({3, 0.2f, 3});  // through its own setter: 6 m wide under that scale
    stepOnce();
    EXPECT_TRUE(reach(2.9f));
    plate.setParent(nullptr, false);  // out from under the scaled parent, local values kept: 3 m wide
    stepOnce();
    EXPECT_TRUE(reach(1.4f));
    EXPECT_FALSE(reach(1.6f));
}

TEST_F(PhysicsQuery, StaticTrianglesComeFromFixedSolidCollidersOnly) {
    auto& arena = entityAt("arena", {0, 0, 0});
    auto& ground = entityAt("ground", {0, -0.5f, 0}, &arena);
    box(ground, {10, 1, 10});
    auto& ramp = entityAt("ramp", {20, 0, 0}, &arena);
    ramp.addComponent<ef::MeshCollider>().setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {9, 9, 9}},
                                                  {0, 1, 2, 0, 2, 7});
    auto& crate = entityAt("crate", {0, 1, 0}, &arena);
    box(crate);
    body(crate);  // moves: not floor
    auto& zone = entityAt("zone", {0, 1, 0}, &arena);
    box(zone).setTrigger(true);
    auto& ball = entityAt("ball", {3, 1, 0}, &arena);
    sphere(ball);  // round: skipped
    auto& lift = entityAt("lift", {0, 3, 0}, &arena);
    box(lift);
    body(lift).setKinematic(true);  // kinematic bodies are fixed geometry
    auto& killBlock = entityAt("killBlock", {0, -20, 0}, &arena);
    box(killBlock, {50, 10, 50}).setWalkable(false);  // marked: neither floor nor obstacle

    std::vector<Vec3> vertices;
    std::vector<int> indices;
    physics.collectStaticTriangles(arena, vertices, indices);
    EXPECT_EQ(indices.size(), 3u * (12 + 1 + 12));  // ground, the mesh's one valid triangle, the lift
    ASSERT_FALSE(indices.empty());
    EXPECT_LT(*std::max_element(indices.begin(), indices.end()), static_cast<int>(vertices.size()));
    float top = -1e9f;
    for (const Vec3& v : vertices) {
        if (v.x < 15 && v.y < 2) top = std::max(top, v.y);
    }
    EXPECT_NEAR(top, 0.0f, 1e-5f);  // the ground's top face, in world space
    EXPECT_TRUE(std::any_of(vertices.begin(), vertices.end(), [](Vec3 v) { return v == Vec3(21, 0, 0); }));
}

}  // namespace
