// Poses across a step: entity poses (and layers) into the Bullet world before it, simulated bodies' poses
// back onto their entities after it.

#include "platform/core/Entity.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

void Simulation::syncPosesIn() {
    for (auto& b : bodies_) {
        BodyRecord& record = *b;
        if (record.paramsDirty) applyParams(record);
        const Transform& t = record.rigidbody->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        followLayer(record.info, record.rigidbody->entity());
        if (p != record.lastPosition || q != record.lastRotation) {
            // Moved by game code since the last write-back: teleport (a kinematic body moves there over the
            // step, so that it pushes what is in its way).
            record.body->setWorldTransform(bodyPose(record, p, q));
            if (!record.rigidbody->isKinematic())
                record.body->setInterpolationWorldTransform(record.body->getWorldTransform());
            record.body->activate(true);
            record.lastPosition = p;
            record.lastRotation = q;
        }
        if (!record.compound) continue;
        bool changed = false;
        for (ColliderRecord* c : record.solids) {
            if (&c->collider->entity() == &record.rigidbody->entity()) continue;
            const btTransform offset = offsetInBody(*c, record);
            if (offset == c->childOffset) continue;
            c->childOffset = offset;
            record.compound->updateChildTransform(c->childIndex, offset, false);
            changed = true;
        }
        if (changed) record.compound->recalculateLocalAabb();
    }
    for (auto& r : colliders_) {
        ColliderRecord& record = *r;
        if (!record.object) continue;
        const Transform& t = record.collider->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        followLayer(record.info, record.collider->entity());
        if (p == record.lastPosition && q == record.lastRotation) continue;
        record.object->setWorldTransform(standalonePose(record));
        // A sleeping (static) object's bounds are not refreshed by the step.
        if (!record.object->isActive()) dynamics_->updateSingleAabb(record.object.get());
        record.lastPosition = p;
        record.lastRotation = q;
    }
}

void Simulation::writePosesBack() {
    for (auto& b : bodies_) {
        BodyRecord& record = *b;
        if (record.rigidbody->isKinematic() || !record.body->isActive()) continue;  // sleepers stay put
        const btTransform& pose = record.body->getWorldTransform();
        Transform& t = record.rigidbody->transform();
        const btVector3 origin = pose.getOrigin() - pose.getBasis() * toBt(record.directOffset);
        t.setPositionAndRotation(toEf(origin), toEf(pose.getRotation()));
        record.lastPosition = t.position();
        record.lastRotation = t.rotation();
    }
}

}  // namespace ef::physics_detail
