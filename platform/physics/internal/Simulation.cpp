// The simulation's Bullet world: its construction and settings, and the order of one fixed step.

#include "platform/physics/internal/Simulation.h"

#include "platform/core/World.h"

namespace ef::physics_detail {

namespace {

// Bullet keeps this many contact manifolds and pair algorithms in pools made up front, and allocates
// beyond them when a scene needs more; its defaults (4096 each) cost megabytes that a level never uses.
constexpr int kPooledManifolds = 512;
constexpr int kPooledAlgorithms = 512;

// How far ahead the broadphase stretches a moving object's bounds along its motion, in half-sizes of the
// object: a leaf is re-inserted in Bullet's bounding tree (and queried for new pairs) only when the object
// leaves its stretched bounds, not on every step of a fall or a throw. A pair found early only meets the
// narrow phase a few steps sooner: it gives no contact until the shapes are within reach.
constexpr btScalar kBoundsPrediction = 1.0f;

std::unique_ptr<btDefaultCollisionConfiguration> makeConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledManifolds;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledAlgorithms;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

Simulation::Simulation(World& world)
    : world_(world),
      configuration_(makeConfiguration()),
      dispatcher_(std::make_unique<CollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                configuration_.get())) {
    dynamics_->setGravity(toBt(gravity_));
    filter_.simulation = this;
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Only moving objects get fresh bounds each step; static ones sleep and are refreshed when moved.
    dynamics_->setForceUpdateAllAabbs(false);
    broadphase_->m_prediction = kBoundsPrediction;
    collidesWith_.fill(kAllLayers);
}

Simulation::~Simulation() {
    // Components normally leave before the module goes; make sure Bullet holds nothing of ours.
    for (auto& c : colliders_) {
        unlinkObject(*c);
        // The records die with this object, so the components' pointers to them are cleared too.
        Access::record(*c->collider) = nullptr;
    }
    for (auto& b : bodies_) {
        unlinkBody(*b);
        Access::record(*b->rigidbody) = nullptr;
    }
}

void Simulation::setGravity(Vec3 gravity) {
    // Kept as well as handed to Bullet, because applyParams sets each body's own gravity from it.
    gravity_ = gravity;
    dynamics_->setGravity(toBt(gravity));  // bodies with gravity switched off keep their flag
}

int Simulation::objectCount() const {
    return dynamics_->getNumCollisionObjects();
}

void Simulation::step(float stepSeconds) {
    followListeners();
    checkEdits();
    syncTopology();
    syncPosesIn();
    dynamics_->stepSimulation(stepSeconds, 0, stepSeconds);
    letRestingBodiesSleep();
    writePosesBack();
    collectAndDeliverEvents();
}

}  // namespace ef::physics_detail
