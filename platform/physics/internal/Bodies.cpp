// Rigid bodies in the Bullet world: registration, their shape (one collider directly or a compound), the
// parameters they mirror, and sleeping.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

namespace {

// Bodies allowed to sleep do so after resting this long (seconds) below these speeds (metres per second,
// radians per second), until something touches or pushes them.
constexpr btScalar kRestSeconds = 0.3f;
constexpr btScalar kRestSpeed = 0.2f;
constexpr btScalar kRestTurnSpeed = 0.3f;

// A body whose rotation is frozen on every axis can carry one offset shape directly: turning about the
// entity's origin or about the shape's centre is the same when it never turns.
bool cannotTurn(const Rigidbody& rb) {
    return hasAll(rb.constraints(), RigidbodyConstraints::FreezeRotation);
}

// Bullet's damping is a fraction lost per second; ours is a decay rate: v(t) = v0 · exp(-drag · t).
btScalar dampingFromDrag(float drag) {
    return drag <= 0.0f ? 0.0f : 1.0f - math::exp(-drag);
}

btVector3 axisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return btVector3(hasAll(set, x) ? 0.0f : 1.0f, hasAll(set, y) ? 0.0f : 1.0f,
                     hasAll(set, z) ? 0.0f : 1.0f);
}

}  // namespace

void Simulation::addBody(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &record->empty);
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setWorldTransform(poseOf(rigidbody.transform()));
    record->body->setInterpolationWorldTransform(record->body->getWorldTransform());
    record->body->setSleepingThresholds(kRestSpeed, kRestTurnSpeed);
    if (!rigidbody.canSleep()) record->body->setActivationState(DISABLE_DEACTIVATION);
    record->body->setFlags(0);  // no gyroscopic terms: frozen rotation axes stay frozen
    record->info.body = record.get();
    record->info.owner = &rigidbody;
    record->info.layer = rigidbody.entity().layer();
    record->body->setUserPointer(&record->info);
    record->lastPosition = rigidbody.transform().position();
    record->lastRotation = rigidbody.transform().rotation();
    Access::record(rigidbody) = record.get();
    applyParams(*record);
    record->body->setLinearVelocity(toBt(Access::storedVelocity(rigidbody)) *
                                    record->body->getLinearFactor());
    record->body->setAngularVelocity(toBt(Access::storedAngularVelocity(rigidbody)) *
                                     record->body->getAngularFactor());
    bodies_.push_back(std::move(record));

    // Colliders below may now belong to this body.
    std::vector<Collider*> below;
    rigidbody.entity().getComponentsInChildren(below);
    for (Collider* c : below) {
        if (ColliderRecord* r = Access::record(*c)) r->needsAttach = true;
    }
    topologyDirty_ = true;
    if (beingDestroyed(rigidbody.entity())) destroysPending_ = true;
}

void Simulation::removeBody(Rigidbody& rigidbody) {
    BodyRecord* record = Access::record(rigidbody);
    if (!record) return;
    followListeners();
    Access::storedVelocity(rigidbody) = toEf(record->body->getLinearVelocity());
    Access::storedAngularVelocity(rigidbody) = toEf(record->body->getAngularVelocity());
    for (auto* list : {&record->solids, &record->triggers}) {
        for (ColliderRecord* c : *list) {
            if (c->object) unlinkObject(*c);
            c->owner = nullptr;
            c->childIndex = -1;
            c->needsAttach = true;
        }
        list->clear();
    }
    unlinkBody(*record);
    Access::record(rigidbody) = nullptr;
    const auto it =
        std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == record; });
    if (it != bodies_.end()) {
        std::swap(*it, bodies_.back());
        bodies_.pop_back();
    }
    topologyDirty_ = true;
}

void Simulation::linkBody(BodyRecord& record) {
    if (record.inWorld) return;
    record.info.layer = record.rigidbody->entity().layer();  // Bullet pairs the body as it joins
    dynamics_->addRigidBody(record.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (!record.rigidbody->useGravity()) record.body->setGravity(btVector3(0, 0, 0));
    record.inWorld = true;
    record.kinematicInWorld = record.rigidbody->isKinematic();
}

void Simulation::unlinkBody(BodyRecord& record) {
    if (!record.inWorld) return;
    dynamics_->removeRigidBody(record.body.get());
    record.inWorld = false;
}

void Simulation::applyParams(BodyRecord& record) {
    record.paramsDirty = false;
    const Rigidbody& rb = *record.rigidbody;
    if (record.direct && record.directOffset != Vec3(0.0f) && !cannotTurn(rb)) {
        rebuildBody(
            record);  // it may turn now: the offset shape goes into a compound (rebuilding applies these)
        return;
    }
    btRigidBody& body = *record.body;
    const bool kinematic = rb.isKinematic();
    const bool relink = record.inWorld && record.kinematicInWorld != kinematic;
    if (relink) unlinkBody(record);

    record.info.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() ? toBt(gravity_) : btVector3(0, 0, 0));
    body.setDamping(dampingFromDrag(rb.drag()), dampingFromDrag(rb.angularDrag()));
    const RigidbodyConstraints c = rb.constraints();
    body.setLinearFactor(axisFactors(c, RigidbodyConstraints::FreezePositionX,
                                     RigidbodyConstraints::FreezePositionY,
                                     RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(axisFactors(c, RigidbodyConstraints::FreezeRotationX,
                                      RigidbodyConstraints::FreezeRotationY,
                                      RigidbodyConstraints::FreezeRotationZ));
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());

    btVector3 inertia(0, 0, 0);
    const float mass = kinematic ? 0.0f : rb.mass();
    if (mass > 0.0f && record.solids.empty()) {
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape to go by
    } else if (mass > 0.0f) {
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();

    // Triggers that follow the body move as it does.
    for (ColliderRecord* t : record.triggers) {
        if (t->info.motion == record.info.motion) continue;
        unlinkObject(*t);
        makeStandalone(*t);
    }
    if (relink) linkBody(record);
    body.activate(true);  // a sleeping body notices its new settings
}

void Simulation::rebuildBody(BodyRecord& record) {
    record.shapeDirty = false;
    unlinkBody(record);
    btRigidBody& body = *record.body;
    record.compound.reset();
    const auto& solids = record.solids;
    record.direct = solids.size() == 1 && &solids[0]->collider->entity() == &record.rigidbody->entity() &&
                    (solids[0]->geometry.center == Vec3(0.0f) || cannotTurn(*record.rigidbody));
    record.directOffset = record.direct ? solids[0]->geometry.center : Vec3(0.0f);
    if (solids.empty()) {
        body.setCollisionShape(&record.empty);
    } else if (record.direct) {
        solids[0]->childIndex = 0;
        body.setCollisionShape(solids[0]->shape.get());
    } else {
        record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (std::size_t i = 0; i < solids.size(); ++i) {
            solids[i]->childOffset = offsetInBody(*solids[i], record);
            solids[i]->childIndex = static_cast<int>(i);
            record.compound->addChildShape(solids[i]->childOffset, solids[i]->shape.get());
        }
        body.setCollisionShape(record.compound.get());
    }
    // The Bullet body stands where its shape's centre is.
    body.setWorldTransform(bodyPose(record, record.lastPosition, record.lastRotation));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    noteWhetherHeard(record);
    applyParams(record);
    linkBody(record);
}

void Simulation::letRestingBodiesSleep() {
    // Bullet lets a body sleep after gDeactivationTime (2 s) at rest; ours rest sooner. A body that rests
    // long enough is handed to Bullet as ready, and Bullet puts its whole island to sleep.
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        if (body.getActivationState() != ACTIVE_TAG) continue;  // never sleeps, or deciding already
        if (body.getDeactivationTime() >= kRestSeconds)
            body.setDeactivationTime(gDeactivationTime + kRestSeconds);
    }
}

}  // namespace ef::physics_detail
