/*
 * Keeps a body's settings in the component and passes them to its Bullet body while it has a
 * simulation record. Between onEnable and onDisable most setters store the value and mark the
 * record dirty for the simulation to pick up, while velocities, constraints, sleep settings and
 * pushes act on the Bullet body directly. Without a record, settings and velocities are only
 * stored and pushes are dropped. Explosions are reduced to a single addForce call, so they follow
 * the same rules as other pushes.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/Simulation.h"

namespace ef {

using physics_detail::toBt;
using physics_detail::toEf;

namespace {

bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void Rigidbody::describe(TypeBuilder<Rigidbody>& type) {
    type.name("Rigidbody");
    type.field("mass", &Rigidbody::mass_);
    type.field("drag", &Rigidbody::drag_);
    type.field("angularDrag", &Rigidbody::angularDrag_);
    type.field("useGravity", &Rigidbody::useGravity_);
    type.field("isKinematic", &Rigidbody::kinematic_);
    type.field("constraints", &Rigidbody::constraints_);
    type.field("canSleep", &Rigidbody::canSleep_);
}

void Rigidbody::onEnable() {
    physics_detail::Access::simulation(world().module<PhysicsWorld>()).addBody(*this);
}

void Rigidbody::onDisable() {
    // Unlike onEnable, this allows for the physics module being absent; there is then no
    // simulation to take the body out of.
    if (PhysicsWorld* physics = world().findModule<PhysicsWorld>()) {
        physics_detail::Access::simulation(*physics).removeBody(*this);
    }
}

void Rigidbody::setMass(float kilograms) {
    if (!(kilograms >= kMinimumMass)) {
        log::warning("Rigidbody: mass " + std::to_string(kilograms) + " kg raised to the minimum", &entity());
    }
    // The value is stored as given. The minimum is applied by mass() on reading, which also covers
    // masses that never came through this setter, so other code should read mass() and not mass_.
    mass_ = kilograms;
    if (record_) record_->paramsDirty = true;
}

void Rigidbody::setDrag(float perSecond) {
    drag_ = perSecond;
    if (record_) record_->paramsDirty = true;
}

void Rigidbody::setAngularDrag(float perSecond) {
    angularDrag_ = perSecond;
    if (record_) record_->paramsDirty = true;
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    if (record_) record_->paramsDirty = true;
}

void Rigidbody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (record_) record_->paramsDirty = true;
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (!record_) return;
    // Frozen axes take effect at once, so that a velocity read right after is already clean.
    record_->paramsDirty = true;
    // Setting the factors does not clear motion the body already has. Writing both velocities back
    // through the setters multiplies them by the new factors: (3, 2, 0) with Y frozen becomes (3,
    // 0, 0).
    const Vec3 v = velocity();
    const Vec3 w = angularVelocity();
    record_->body->setLinearFactor(
        btVector3(hasAll(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                  hasAll(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                  hasAll(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    record_->body->setAngularFactor(
        btVector3(hasAll(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                  hasAll(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                  hasAll(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    setVelocity(v);
    setAngularVelocity(w);
}

void Rigidbody::setCanSleep(bool canSleep) {
    if (canSleep == canSleep_) return;
    canSleep_ = canSleep;
    if (!record_) return;
    btRigidBody& body = *record_->body;
    // Forced because Bullet's plain setActivationState does not leave DISABLE_DEACTIVATION, so a
    // body could otherwise never be allowed to sleep again.
    body.forceActivationState(canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    // Restarts the rest timer, so time spent lying still before the switch does not count towards
    // sleep.
    body.setDeactivationTime(0.0f);
}

bool Rigidbody::isSleeping() const {
    return record_ && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    // On a body that may not sleep this keeps DISABLE_DEACTIVATION in place, so waking does not
    // make it able to sleep.
    if (record_) record_->body->activate(true);
}

Vec3 Rigidbody::velocity() const {
    return record_ ? toEf(record_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 metresPerSecond) {
    // Tested before the record is looked at, so a non-finite value is not stored for later either.
    if (!isFinite(metresPerSecond)) {
        log::warning("Rigidbody: non-finite velocity ignored", &entity());
        return;
    }
    if (!record_) {
        velocity_ = metresPerSecond;
        return;
    }
    // The flag changes as soon as setKinematic is called, so velocities are refused from then on,
    // even if the simulation has yet to pick up the change.
    if (kinematic_) return;
    wakeUp();
    record_->body->setLinearVelocity(toBt(metresPerSecond) * record_->body->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const {
    return record_ ? toEf(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 radiansPerSecond) {
    if (!isFinite(radiansPerSecond)) {
        log::warning("Rigidbody: non-finite angular velocity ignored", &entity());
        return;
    }
    if (!record_) {
        angularVelocity_ = radiansPerSecond;
        return;
    }
    if (kinematic_) return;
    wakeUp();
    record_->body->setAngularVelocity(toBt(radiansPerSecond) * record_->body->getAngularFactor());
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    // Unlike a velocity, a push on a body outside the simulation is not remembered for when it is
    // enabled.
    if (!record_ || kinematic_) return;
    if (!isFinite(force)) {
        log::warning("Rigidbody: non-finite force ignored", &entity());
        return;
    }
    wakeUp();
    btRigidBody& body = *record_->body;
    const btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);  // integrated over the next step, then cleared
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: 3 m/s² on a 2 kg body is
            // applied as 6 N and accelerates it by 3 m/s² again.
            body.applyCentralForce(f * mass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses the factor that Bullet applies to forces and impulses,
            // so it is multiplied in here to keep frozen axes still.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
}

void Rigidbody::addExplosionForce(float strength, Vec3 centre, float radius, ForceMode mode) {
    if (!std::isfinite(strength) || !isFinite(centre) || !std::isfinite(radius)) {
        log::warning("Rigidbody: non-finite explosion ignored", &entity());
        return;
    }
    const Vec3 away = transform().position() - centre;
    const float distance = glm::length(away);
    float falloff = 1.0f;
    if (radius > 0.0f) {
        // Returning here keeps the fall-off above zero; past the radius it would turn negative and
        // pull the body in. At distance 4 of radius 10 it is 0.6, so a strength of 50 pushes with
        // 30.
        if (distance >= radius) return;
        falloff = 1.0f - distance / radius;
    }
    // Too close to tell a direction: push up.
    const Vec3 direction = distance > 1e-5f ? away / distance : kWorldUp;
    addForce(direction * (strength * falloff), mode);
}

}  // namespace ef
