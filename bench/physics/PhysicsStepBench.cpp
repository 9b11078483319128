// One physics step of N capsules chasing a moving point on an arena floor, through our layer (a world frame
// holding exactly one fixed step: the chasers' physics-step hooks, pose sync, the Bullet step, write-back
// and contact events) and through a raw Bullet world holding the same bodies and settings.
//
// StepOursAgainstRaw runs both worlds in the same iteration, alternating, and reports
// us_per_step_ours, us_per_step_raw and ratio = ours / raw (target: at most 1.03 at 30, 60, 120 and 240
// capsules).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kStep = ef::Clock::kFixedStep;
constexpr float kChaseSpeed = 3.0f;     // metres per second
constexpr float kCapsuleRadius = 0.4f;  // metres
constexpr float kCapsuleHeight = 1.8f;  // metres, caps included
constexpr float kAngularDrag = 0.05f;   // per second, the Rigidbody default

// The point every capsule chases: a circle of 6 m around the arena's centre, one turn per 8 s.
ef::Vec3 chaseTarget(int step) {
    const float angle = static_cast<float>(step) * kStep * (2.0f * 3.14159265f / 8.0f);
    return {6.0f * std::cos(angle), 0.0f, 6.0f * std::sin(angle)};
}

// Where capsule i of n starts: a square grid 1.5 m apart, centred on the floor (240 capsules cover 24 m of
// its 40 m).
ef::Vec3 startOf(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float middle = static_cast<float>(side - 1) * 0.5f;
    const int row = i / side, column = i % side;
    return {(static_cast<float>(column) - middle) * 1.5f, kCapsuleHeight * 0.5f + 0.01f,
            (static_cast<float>(row) - middle) * 1.5f};
}

ef::Vec3 chaseVelocity(ef::Vec3 position, ef::Vec3 target, float verticalSpeed) {
    ef::Vec3 to = target - position;
    to.y = 0.0f;
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    const ef::Vec3 flat = distance > 1e-4f ? to * (kChaseSpeed / distance) : ef::Vec3(0.0f);
    return {flat.x, verticalSpeed, flat.z};
}

// ---------------------------------------------------------------- through our layer

// The chased point, worked out once per step (as the raw loop does) before the chasers read it: the floor's
// component runs its physics-step hook first, being added first.
class ChaseTarget : public ef::ComponentOf<ChaseTarget> {
public:
    static void describe(ef::TypeBuilder<ChaseTarget>& t) { t.name("ChaseTarget"); }
    ef::Vec3 target{0.0f};
    void onFixedUpdate(float) override { target = chaseTarget(step_++); }

private:
    int step_ = 0;
};

class Chaser : public ef::ComponentOf<Chaser> {
public:
    static void describe(ef::TypeBuilder<Chaser>& t) { t.name("Chaser"); }
    ef::Rigidbody* body = nullptr;
    const ChaseTarget* chased = nullptr;
    void onFixedUpdate(float) override {
        body->setVelocity(chaseVelocity(transform().position(), chased->target, body->velocity().y));
    }
};

struct OurArena {
    ef::World world;
    explicit OurArena(int capsules) {
        auto& floor = world.createEntity("floor");
        floor.transform().setPosition({0, -0.5f, 0});
        ChaseTarget* chased = nullptr;
        {
            ef::World::ConstructionBatch batch(world);
            floor.addComponent<ef::BoxCollider>().setSize({40, 1, 40});
            chased = &floor.addComponent<ChaseTarget>();
        }
        for (int i = 0; i < capsules; ++i) {
            auto& e = world.createEntity("capsule");
            e.transform().setPosition(startOf(i, capsules));
            ef::World::ConstructionBatch batch(world);
            auto& capsule = e.addComponent<ef::CapsuleCollider>();
            capsule.setRadius(kCapsuleRadius);
            capsule.setHeight(kCapsuleHeight);
            auto& rb = e.addComponent<ef::Rigidbody>();
            rb.setConstraints(ef::RigidbodyConstraints::FreezeRotation);
            auto& chaser = e.addComponent<Chaser>();
            chaser.body = &rb;
            chaser.chased = chased;
        }
    }
    void step() { world.step(kStep); }
};

// ---------------------------------------------------------------- raw Bullet

struct RawArena {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btCollisionObject floor;
    btCapsuleShape capsuleShape{kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    int stepCount = 0;

    explicit RawArena(int capsules) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        dynamics.addCollisionObject(&floor);
        btVector3 inertia;
        capsuleShape.calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < capsules; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsuleShape, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            const ef::Vec3 p = startOf(i, capsules);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setFlags(0);
            body->setDamping(0.0f, 1.0f - std::exp(-kAngularDrag));
            body->setAngularFactor(btVector3(0, 0, 0));
            dynamics.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    void step() {
        const ef::Vec3 target = chaseTarget(stepCount++);
        for (auto& body : bodies) {
            const btVector3& o = body->getWorldTransform().getOrigin();
            const ef::Vec3 v = chaseVelocity({o.x(), o.y(), o.z()}, target, body->getLinearVelocity().y());
            body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
        dynamics.stepSimulation(kStep, 0, kStep);
    }
};

constexpr int kSettleSteps = 100;  // let the capsules land and the chase start before timing

void StepOurs(benchmark::State& state) {
    OurArena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) arena.step();
    for (auto _ : state) arena.step();
}
BENCHMARK(StepOurs)->Arg(30)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

void StepRaw(benchmark::State& state) {
    RawArena arena(static_cast<int>(state.range(0)));
    for (int i = 0; i < kSettleSteps; ++i) arena.step();
    for (auto _ : state) arena.step();
}
BENCHMARK(StepRaw)->Arg(30)->Arg(60)->Arg(120)->Arg(240)->Unit(benchmark::kMicrosecond);

// Both worlds in one loop, alternating blocks of steps, so that machine noise hits them alike.
void StepOursAgainstRaw(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int capsules = static_cast<int>(state.range(0));
    OurArena ours(capsules);
    RawArena raw(capsules);
    for (int i = 0; i < kSettleSteps; ++i) {
        ours.step();
        raw.step();
    }
    constexpr int kBlock = 20;  // steps per world per iteration
    double oursSeconds = 0.0, rawSeconds = 0.0;
    std::int64_t blocks = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) ours.step();
        const auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) raw.step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++blocks;
    }
    const double steps = static_cast<double>(blocks) * kBlock;
    state.counters["us_per_step_ours"] = oursSeconds / steps * 1e6;
    state.counters["us_per_step_raw"] = rawSeconds / steps * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? oursSeconds / rawSeconds : 0.0;
}
BENCHMARK(StepOursAgainstRaw)
    ->Arg(30)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
