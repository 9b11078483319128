/*
 * Ties a collider's life to the simulation: enabling adds it, disabling removes it, and edits in
 * between are passed on by shapeChanged(). It also finds the body that carries a collider and
 * computes world bounds for boxes.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Simulation.h"

namespace ef {

void Collider::onEnable() {
    physics_detail::Access::simulation(world().module<PhysicsWorld>()).addCollider(*this);
}

void Collider::onDisable() {
    // The physics module may be absent by now; then there is nothing to remove from.
    if (PhysicsWorld* physics = world().findModule<PhysicsWorld>()) {
        physics_detail::Access::simulation(*physics).removeCollider(*this);
    }
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (!record_) return;  // not simulated yet: the shape is built from the fields when it is
    if (PhysicsWorld* physics = world().findModule<PhysicsWorld>()) {
        physics_detail::Access::simulation(*physics).colliderEdited(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!canMoveWithRigidbody()) return nullptr;
    // Starts at the collider's own entity and climbs, so the nearest enabled body wins; a disabled
    // one is passed over.
    for (const Entity* e = &entity(); e; e = e->parent()) {
        for (const auto& component : e->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

Aabb transformedBoxBounds(const Transform& transform, Vec3 center, Vec3 halfExtents) {
    const Mat4 toWorld = transform.localToWorldMatrix();
    Aabb bounds = Aabb::around(Vec3(toWorld * Vec4(center, 1.0f)));
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks a side: corner 5 (binary 101) is +x, -y, +z.
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                        (corner & 4) ? 1.0f : -1.0f);
        bounds.encapsulate(Vec3(toWorld * Vec4(center + sign * halfExtents, 1.0f)));
    }
    return bounds;
}

}  // namespace ef
