// Colliders in the Bullet world: registration, finding the body each moves with, and standalone objects
// (static solids, triggers, mesh colliders, character controllers).

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

// Registers the collider without placing it: the new record has no shape and needsAttach set,
// which leaves the rest to attach. The component and other lists hold raw pointers to the record;
// they stay valid when colliders_ grows because it stores unique_ptrs.
void Simulation::addCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = nextColliderId_++;
    // With single set, recordAt returns this record whatever child index it is given.
    record->info.single = record.get();
    record->heard = collider.entity().hasContactListeners();
    record->info.heard = record->heard;
    if (record->heard) ++heardColliders_;
    Access::record(collider) = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
    if (isGone(collider)) destroysPending_ = true;
}

void Simulation::colliderEdited(Collider& collider) {
    ColliderRecord* record = Access::record(collider);
    // The flag keeps a collider edited several times from entering edited_ more than once.
    if (!record || record->editQueued) return;
    record->editQueued = true;
    edited_.push_back(record);
}

// Does nothing for an unregistered collider. The world, the owner's lists, the pairs and edited_
// must all let go of the record before the pop at the end destroys it.
void Simulation::removeCollider(Collider& collider) {
    ColliderRecord* record = Access::record(collider);
    if (!record) return;
    followListeners();
    detach(*record);
    forgetPairsOf(record->id);
    if (record->editQueued) std::erase(edited_, record);
    // Goes by the flag on the record, not the entity's present listeners, so the count falls only
    // if this record was counted.
    if (record->heard) --heardColliders_;
    Access::record(collider) = nullptr;
    const auto it =
        std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == record; });
    if (it != colliders_.end()) {
        // The last record fills the gap, so the order of colliders_ is not kept.
        std::swap(*it, colliders_.back());
        colliders_.pop_back();
    }
}

// Searches from the collider's own entity upwards, so the nearest registered body wins. A
// Rigidbody without a record is passed over and the search goes on to its ancestors.
BodyRecord* Simulation::ownerFor(const Collider& collider) const {
    if (!Access::canMoveWithRigidbody(collider)) return nullptr;
    for (const Entity* e = &collider.entity(); e; e = e->parent()) {
        for (const auto& component : e->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) {
                if (BodyRecord* record = Access::record(*rb)) return record;
            }
        }
    }
    return nullptr;
}

// A solid collider with an owner only joins the owner's list, and rebuildBody later puts its shape
// into the body. Triggers and ownerless colliders get their own object. The record must already be
// out of any owner's lists, or it would be listed twice.
void Simulation::attach(ColliderRecord& record) {
    record.needsAttach = false;
    Collider& c = *record.collider;
    // detach keeps the shape, so attaching again reuses it.
    if (!record.shape) buildShape(record);
    record.trigger = c.isTrigger();
    BodyRecord* owner = ownerFor(c);
    if (owner && !record.trigger) {
        record.owner = owner;
        owner->solids.push_back(&record);
        owner->shapeDirty = true;
        return;
    }
    record.owner = owner;
    if (owner) owner->triggers.push_back(&record);
    makeStandalone(record);
}

void Simulation::detach(ColliderRecord& record) {
    // The world holds a raw pointer to the object, so it is unlinked before being destroyed.
    if (record.object) unlinkObject(record);
    record.object.reset();
    if (BodyRecord* owner = record.owner) {
        std::erase(owner->solids, &record);
        std::erase(owner->triggers, &record);
        // Triggers are not part of the body's shape, so losing one needs no rebuild. The flag is
        // the one stored by attach, which decided the list used.
        if (!record.trigger) owner->shapeDirty = true;
        topologyDirty_ = true;
    }
    record.owner = nullptr;
    record.childIndex = -1;
}

// Replaces any earlier object, which must already be unlinked, as applyParams does before calling
// this.
void Simulation::makeStandalone(ColliderRecord& record) {
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *record.object;
    o.setCollisionShape(record.shape.get());
    record.info.trigger = record.trigger;
    record.info.owner = record.owner ? record.owner->rigidbody : nullptr;
    // Checked first, so a character controller is kinematic whether or not it has an owner.
    const bool controller = dynamic_cast<const CharacterController*>(record.collider) != nullptr;
    if (controller) {
        record.info.motion = Motion::Kinematic;
    } else if (record.owner) {
        record.info.motion = record.owner->rigidbody->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    } else {
        record.info.motion = Motion::Static;
    }
    // A trigger on a dynamic body is still kinematic to Bullet, since its pose is set from the
    // entity and not simulated; info.motion keeps the distinction.
    int flags = record.info.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                     : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet still finds the overlaps but applies no push.
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static objects sleep: Bullet then skips their bounds each step and never pairs them with a body
    // that sleeps too. Whatever moves stays awake.
    o.setActivationState(record.info.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    record.info.layer = record.collider->entity().layer();
    o.setUserPointer(&record.info);
    o.setWorldTransform(standalonePose(record));
    record.lastPosition = record.collider->transform().position();
    record.lastRotation = record.collider->transform().rotation();
    linkObject(record);
}

// The centre is applied in the entity's frame and turns with it: an entity at (10, 0, 0) turned 90
// degrees about z, with centre (1, 0, 0), gives (10, 1, 0).
btTransform Simulation::standalonePose(const ColliderRecord& record) const {
    return poseOf(record.collider->transform()) *
           btTransform(btQuaternion::getIdentity(), toBt(record.geometry.center));
}

btTransform Simulation::offsetInBody(const ColliderRecord& record, const BodyRecord& body) const {
    const btTransform centre(btQuaternion::getIdentity(), toBt(record.geometry.center));
    const Entity& own = record.collider->entity();
    if (&own == &body.rigidbody->entity()) return centre;
    const btTransform bodyPose = poseOf(body.rigidbody->transform());
    // Goes from the collider's frame to the world and then into the body's. Without rotation, a
    // body at (5, 0, 0), a collider entity at (5, 2, 0) and centre (0, 1, 0) give (0, 3, 0).
    return bodyPose.inverse() * poseOf(own.transform()) * centre;
}

void Simulation::linkObject(ColliderRecord& record) {
    if (!record.object) return;
    dynamics_->addCollisionObject(record.object.get(), btBroadphaseProxy::AllFilter,
                                  btBroadphaseProxy::AllFilter);
}

void Simulation::unlinkObject(ColliderRecord& record) {
    // An object has a broadphase handle only while it is in the world, so unlinking twice is
    // harmless.
    if (!record.object || !record.object->getBroadphaseHandle()) return;
    dynamics_->removeCollisionObject(record.object.get());
}

}  // namespace ef::physics_detail
