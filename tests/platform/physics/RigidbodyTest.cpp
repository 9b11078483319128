// Rigid bodies: falling to rest, the force modes, drag, frozen axes, explosions, and the pose exchange
// between transforms and the simulation.

#include <cmath>

#include "platform/core/Log.h"

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using ef::ForceMode;
using ef::RigidbodyConstraints;
using ef::Vec3;
using eftest::PhysicsTest;

constexpr float kStep = ef::Clock::kFixedStep;

void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Rigidbody : public PhysicsTest {};

TEST_F(Rigidbody, FallsOntoTheFloorAndComesToRest) {
    floor();
    auto& ball = entityAt("ball", {0, 3, 0});
    sphere(ball, 0.5f);
    auto& rb = body(ball);

    stepOnce();
    EXPECT_LT(ball.transform().position().y, 3.0f);  // the pose is written back every step
    EXPECT_LT(rb.velocity().y, 0.0f);

    world.stepSeconds(3.0f, kStep);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
}

TEST_F(Rigidbody, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        const char* name;
        ForceMode mode;
        Vec3 push;
        bool immediate;  // visible before the next step
        Vec3 expectedChange;
    };
    const float mass = 2.0f;
    const Case cases[] = {
        {"impulse J/m", ForceMode::Impulse, {4, 0, 0}, true, {2, 0, 0}},
        {"velocity change ignores mass", ForceMode::VelocityChange, {0, 4, 0}, true, {0, 4, 0}},
        {"force F*dt/m over one step", ForceMode::Force, {0, 0, 100}, false, {0, 0, 100 * kStep / mass}},
        {"acceleration a*dt", ForceMode::Acceleration, {50, 0, 0}, false, {50 * kStep, 0, 0}},
    };
    // A body pushed in the frame it was spawned (debris thrown at a knock-out) must move just the same.
    for (const bool beforeFirstStep : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (beforeFirstStep ? ", before the first step" : ""));
            ef::World w;
            auto& e = w.createEntity("body");
            ef::Rigidbody* rb = nullptr;
            {
                ef::World::ConstructionBatch batch(w);
                rb = &e.addComponent<ef::Rigidbody>();
                rb->setMass(mass);
                rb->setUseGravity(false);
                e.addComponent<ef::SphereCollider>();
            }
            if (!beforeFirstStep) w.step(kStep);
            rb->addForce(c.push, c.mode);
            if (c.immediate) expectNear(rb->velocity(), c.expectedChange, 1e-5f);
            w.step(kStep);
            expectNear(rb->velocity(), c.expectedChange, 1e-5f);
            w.step(kStep);  // a force lasts one step only
            expectNear(rb->velocity(), c.expectedChange, 1e-5f);
        }
    }
}

TEST_F(Rigidbody, DragMakesVelocityDecayExponentially) {
    auto& e = entityAt("puck", {0, 0, 0});
    sphere(e);
    auto& rb = body(e, 1.0f, false);
    rb.setDrag(1.0f);
    rb.setVelocity({10, 0, 0});
    steps(50);  // one second
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
}

TEST_F(Rigidbody, FrozenAxesStayPutWhateverPushesThem) {
    struct Case {
        const char* name;
        RigidbodyConstraints freeze;
        Vec3 expectedVelocity;  // after gravity, an impulse of (3, 3, 3) and a spin
        bool rotationStays;
    };
    const Case cases[] = {
        {"position y", RigidbodyConstraints::FreezePositionY, {3, 0, 3}, false},
        {"position x and z",
         RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
         {0, 3 - 9.81f * 5 * kStep, 0},
         false},
        {"rotation", RigidbodyConstraints::FreezeRotation, {3, 3 - 9.81f * 5 * kStep, 3}, true},
        {"all", RigidbodyConstraints::FreezeAll, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::World w;
        auto& e = w.createEntity("body");
        e.transform().setPosition({0, 10, 0});
        ef::Rigidbody* rb = nullptr;
        {
            ef::World::ConstructionBatch batch(w);
            rb = &e.addComponent<ef::Rigidbody>();
            e.addComponent<ef::BoxCollider>();
        }
        rb->setConstraints(c.freeze);
        w.step(kStep);
        const Vec3 start = e.transform().position();
        const ef::Quat startRotation = e.transform().rotation();
        rb->setVelocity({0, 0, 0});
        rb->addForce({3, 3, 3}, ForceMode::Impulse);
        rb->setAngularVelocity({2, 2, 2});
        w.stepFrames(5, kStep);
        expectNear(rb->velocity(), c.expectedVelocity, 1e-3f);
        const Vec3 moved = e.transform().position() - start;
        if (c.expectedVelocity.x == 0) {
            EXPECT_FLOAT_EQ(moved.x, 0.0f);
        }
        if (c.expectedVelocity.y == 0) {
            EXPECT_FLOAT_EQ(moved.y, 0.0f);
        }
        EXPECT_EQ(e.transform().rotation() == startRotation, c.rotationStays);
    }
}

TEST_F(Rigidbody, ExplosionFallsOffWithDistanceAndPushesUpFromItsOwnCentre) {
    struct Case {
        const char* name;
        Vec3 centre;  // the body sits at the origin
        float radius;
        Vec3 expectedVelocity;  // mass 1, strength 10, impulse mode
    };
    const Case cases[] = {
        {"quarter of the radius away", {-1, 0, 0}, 4.0f, {7.5f, 0, 0}},
        {"at the body's own position", {0, 0, 0}, 4.0f, {0, 10, 0}},
        {"outside the radius", {0, 0, 5}, 4.0f, {0, 0, 0}},
        {"no radius, no fall-off", {0, -2, 0}, 0.0f, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ef::World w;
        auto& e = w.createEntity("piece");
        ef::Rigidbody* rb = nullptr;
        {
            ef::World::ConstructionBatch batch(w);
            rb = &e.addComponent<ef::Rigidbody>();
            rb->setUseGravity(false);
            e.addComponent<ef::SphereCollider>();
        }
        rb->addExplosionForce(10.0f, c.centre, c.radius, ForceMode::Impulse);
        expectNear(rb->velocity(), c.expectedVelocity, 1e-5f);
    }
}

TEST_F(Rigidbody, ExplosionInForceModeActsOverOneStep) {
    auto& e = entityAt("piece", {0, 0, 0});
    sphere(e);
    auto& rb = body(e, 2.0f, false);
    rb.addExplosionForce(2000.0f, {0, 0, 0}, 10.0f);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    stepOnce();
    expectNear(rb.velocity(), {0, 2000 * kStep / 2.0f, 0}, 1e-3f);
}

TEST_F(Rigidbody, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    auto& e = entityAt("body", {0, 0, 0});
    sphere(e);
    auto& rb = body(e, 1.0f, false);
    rb.setVelocity({1, 0, 0});
    stepOnce();
    e.transform().setPosition({10, 5, 0});
    stepOnce();
    expectNear(e.transform().position(), {10 + kStep, 5, 0}, 1e-4f);
    expectNear(rb.velocity(), {1, 0, 0}, 1e-5f);
}

TEST_F(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    floor();
    auto& pusher = entityAt("pusher", {-2, 0.5f, 0});
    box(pusher);
    auto& kinematic = body(pusher);
    kinematic.setKinematic(true);
    auto& crate = entityAt("crate", {0, 0.5f, 0});
    box(crate);
    body(crate);
    steps(5);
    for (int i = 0; i < 40; ++i) {
        pusher.transform().translate({0.05f, 0, 0});
        stepOnce();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);  // never moved by the simulation
    EXPECT_GT(crate.transform().position().x, 0.9f);            // shoved ahead of it
}

TEST_F(Rigidbody, ChildCollidersMoveWithTheNearestBodyAbove) {
    auto& root = entityAt("root", {0, 10, 0});
    auto& rb = body(root);
    auto& arm = entityAt("arm", {2, 10, 0}, &root);
    auto& armBox = box(arm);
    auto& inner = entityAt("inner", {0, 10, 4}, &root);
    auto& innerRb = body(inner, 1.0f, false);
    auto& innerBall = sphere(inner);

    EXPECT_EQ(armBox.attachedRigidbody(), &rb);
    EXPECT_EQ(innerBall.attachedRigidbody(), &innerRb);
    steps(10);
    EXPECT_LT(arm.transform().position().y, 10.0f);  // carried down by the root's fall
    EXPECT_NEAR(arm.transform().position().x - root.transform().position().x, 2.0f, 1e-4f);
    const auto hit = physics.rayCast(arm.transform().position() + Vec3(0, 5, 0), {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &armBox);
}

// Moves its parent up by one metre in every physics-step hook: a transform edit in the middle of a fixed
// step.
class ParentLifter : public ef::ComponentOf<ParentLifter> {
public:
    static void describe(ef::TypeBuilder<ParentLifter>& t) { t.name("ParentLifter"); }
    void onFixedUpdate(float) override { entity().parent()->transform().translate({0, 1, 0}); }
};

// Puts its body back up at y = 5 the moment it lands: a transform edit from a contact handler.
class LandingBouncer : public ef::ComponentOf<LandingBouncer> {
public:
    static void describe(ef::TypeBuilder<LandingBouncer>& t) { t.name("LandingBouncer"); }
    int landings = 0;
    void onContactBegin(const ef::Contact&) override {
        ++landings;
        transform().setPosition({transform().position().x, 5, 0});
    }
};

TEST_F(Rigidbody, CachedPosesStayTrueAcrossStepsWriteBacksAndEditsDuringTheStep) {
    floor();
    // The simulation's write-back moves a body; a marker below it must follow in the same frame.
    auto& ball = entityAt("ball", {0, 3, 0});
    sphere(ball, 0.5f);
    body(ball, 1.0f, false).setVelocity({2, 0, 0});
    auto& marker = entityAt("marker", {0, 4, 0}, &ball);
    (void)marker.transform().position();  // cached before the steps
    steps(10);
    expectNear(marker.transform().position(), ball.transform().position() + Vec3(0, 1, 0), 1e-5f);
    EXPECT_GT(ball.transform().position().x, 0.3f);

    // A static collider whose parent moves during each fixed step is simulated where it now stands.
    auto& stand = entityAt("stand", {10, 0, 0});
    auto& plate = entityAt("plate", {10, 0, 0}, &stand);
    auto& plateBox = box(plate, {2, 0.2f, 2});
    plate.addComponent<ParentLifter>();
    steps(3);
    const auto hit = physics.rayCast({10, 20, 0}, {0, -1, 0}, 30.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &plateBox);
    EXPECT_NEAR(hit->point.y, 3.1f, 1e-3f);

    // A handler that moves the body it runs on wins over the step's own write-back.
    auto& dropper = entityAt("dropper", {-10, 0.6f, 0});
    sphere(dropper, 0.5f);
    body(dropper);
    auto& bouncer = dropper.addComponent<LandingBouncer>();
    for (int i = 0; i < 20 && bouncer.landings == 0; ++i) stepOnce();
    ASSERT_EQ(bouncer.landings, 1);
    EXPECT_NEAR(dropper.transform().position().y, 5.0f, 1e-6f);
    stepOnce();
    EXPECT_NEAR(dropper.transform().position().y, 5.0f, 0.05f);  // the next step starts from there
}

TEST_F(Rigidbody, ABodyThatCanSleepRestsAndWakesWhenTouchedPushedOrMoved) {
    floor();
    auto& crate = entityAt("crate", {0, 0.6f, 0});
    box(crate);
    auto& rb = body(crate);
    rb.setCanSleep(true);
    auto& awake = entityAt("awake", {3, 0.6f, 0});
    box(awake);
    auto& stays = body(awake);
    steps(60);
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_FALSE(stays.isSleeping());  // bodies stay awake unless allowed to sleep
    const Vec3 rested = crate.transform().position();
    EXPECT_NEAR(rested.y, 0.5f, 0.02f);

    rb.addForce({0, 0, 3}, ForceMode::Impulse);  // pushed
    EXPECT_FALSE(rb.isSleeping());
    steps(5);
    EXPECT_GT(crate.transform().position().z, rested.z + 0.1f);
    steps(120);
    ASSERT_TRUE(rb.isSleeping());

    auto& ball = entityAt("ball", crate.transform().position() + Vec3(0, 2, 0));  // touched by a falling body
    sphere(ball, 0.3f);
    body(ball);
    for (int i = 0; i < 60 && rb.isSleeping(); ++i) stepOnce();
    EXPECT_FALSE(rb.isSleeping());
    steps(60);
    EXPECT_FALSE(rb.isSleeping());  // the ball, which never sleeps, lies on it: they rest as one
    world.destroy(ball);
    steps(60);
    ASSERT_TRUE(rb.isSleeping());

    crate.transform().setPosition({-5, 3, 0});  // moved by its transform: falls from there
    steps(60);
    EXPECT_NEAR(crate.transform().position().x, -5.0f, 1e-3f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(Rigidbody, AnOffsetShapeMovesAlikeWhetherOnTheBodyOrOnAChildAndTurnsAboutTheOriginOnceFree) {
    floor();
    // The same capsule half a metre above the body's origin: on the body's own entity, and on a child.
    const auto chaser = [&](const std::string& name, float x, bool onChild) -> ef::Rigidbody& {
        auto& e = entityAt(name, {x, 0.05f, 0});
        ef::Entity& holder = onChild ? entityAt(name + "Shape", {x, 0.05f, 0}, &e) : e;
        {
            ef::World::ConstructionBatch batch(world);
            auto& capsule = holder.addComponent<ef::CapsuleCollider>();
            capsule.setCenter({0, 0.9f, 0});
            capsule.setRadius(0.35f);
            capsule.setHeight(1.8f);
        }
        auto& rb = body(e);
        rb.setConstraints(RigidbodyConstraints::FreezeRotation);
        return rb;
    };
    auto& own = chaser("own", -3, false);
    auto& child = chaser("child", 3, true);
    auto& wall = entityAt("wall", {0, 1, 2});
    box(wall, {20, 2, 0.5f});
    for (int i = 0; i < 90; ++i) {
        for (ef::Rigidbody* rb : {&own, &child}) rb->setVelocity({0, rb->velocity().y, 3});  // into the wall
        stepOnce();
        const Vec3 a = own.transform().position(), b = child.transform().position();
        ASSERT_NEAR(a.y, b.y, 0.02f) << "step " << i;  // within the contacts' own slack
        ASSERT_NEAR(a.z, b.z, 0.02f) << "step " << i;
    }
    EXPECT_NEAR(own.transform().position().y, 0.0f, 0.02f);                  // stands on the floor
    EXPECT_NEAR(own.transform().position().z, 2.0f - 0.25f - 0.35f, 0.02f);  // stopped by the wall

    // Free to turn, a spin turns it about its origin, which stays put; the shape still stands on the floor.
    own.setConstraints(RigidbodyConstraints::None);
    own.setUseGravity(false);
    own.setVelocity({0, 0, 0});
    own.transform().setPosition({-3, 5, -5});
    const Vec3 origin = own.transform().position();
    own.setAngularVelocity({0, 0, 3});
    steps(10);
    expectNear(own.transform().position(), origin, 1e-3f);
    EXPECT_GT(std::abs(ef::eulerFromRotation(own.transform().rotation()).z), 10.0f);
}

// An L-shaped slab, 1 m thick with its top at y = 0: a 4 × 2 bar along x and a 2 × 2 block on its left end
// towards +z, as two convex parts, with the L's top as triangles.
void lShapedSlab(ef::MeshCollider& mesh, std::vector<int> parts) {
    const auto prism = [](float x0, float z0, float x1, float z1) {
        std::vector<Vec3> corners;
        for (float y : {0.0f, -1.0f}) {
            for (const auto& [x, z] : {std::pair{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}})
                corners.emplace_back(x, y, z);
        }
        return corners;
    };
    std::vector<Vec3> vertices = prism(-2, -1, 2, 1);
    const std::vector<Vec3> block = prism(-2, 1, 0, 3);
    vertices.insert(vertices.end(), block.begin(), block.end());
    mesh.setMesh(vertices, {0, 2, 1, 0, 3, 2, 8, 10, 9, 8, 11, 10}, std::move(parts));
}

TEST_F(Rigidbody, AMeshOfConvexPartsIsSolidWhereThePartsAreAndNowhereElse) {
    floor();
    const auto dropOnto = [&](const std::string& name, ef::Vec3 at) -> ef::Entity& {
        auto& ball = entityAt(name, at);
        sphere(ball, 0.2f);
        body(ball);
        return ball;
    };
    auto& slab = entityAt("slab", {0, 3, 0});
    lShapedSlab(slab.addComponent<ef::MeshCollider>(), {8, 8});
    auto& onBar = dropOnto("onBar", {1.5f, 4, 0});
    auto& onBlock = dropOnto("onBlock", {-1, 4, 2});
    auto& inTheCorner = dropOnto("inTheCorner", {1, 4, 2});  // within the L's bounding box, off both parts
    steps(90);
    EXPECT_NEAR(onBar.transform().position().y, 3.2f, 0.02f);
    EXPECT_NEAR(onBlock.transform().position().y, 3.2f, 0.02f);
    EXPECT_NEAR(inTheCorner.transform().position().y, 0.2f, 0.02f);  // fell past to the floor

    ef::LogCapture log;  // parts that do not add up: the triangles are used, and it says so
    auto& other = entityAt("other", {10, 3, 0});
    lShapedSlab(other.addComponent<ef::MeshCollider>(), {8, 7});
    auto& onTriangles = dropOnto("onTriangles", {11.5f, 4, 0});
    steps(90);
    EXPECT_NEAR(onTriangles.transform().position().y, 3.2f, 0.05f);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].message.find("convex parts"), std::string::npos);
}

TEST_F(Rigidbody, BadValuesAreRefusedWithAWarning) {
    auto& e = entityAt("body", {0, 0, 0});
    sphere(e);
    auto& rb = body(e, 1.0f, false);
    ef::LogCapture captured;
    rb.setMass(0.0f);
    EXPECT_FLOAT_EQ(rb.mass(), ef::Rigidbody::kMinimumMass);
    rb.addForce({NAN, 0, 0}, ForceMode::Impulse);
    rb.setVelocity({0, INFINITY, 0});
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    EXPECT_TRUE(captured.contains("mass"));
    EXPECT_TRUE(captured.contains("non-finite force"));
    EXPECT_TRUE(captured.contains("non-finite velocity"));
}

}  // namespace
