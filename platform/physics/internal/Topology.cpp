// Before a step or a query: destroyed objects leave, edited and rescaled colliders are reshaped, and new or
// changed colliders and bodies are placed.

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

void Simulation::dropDestroying() {
    // Destruction takes effect at the end of the frame; from the request on, a collider takes no part.
    for (std::size_t i = colliders_.size(); i-- > 0;) {
        Collider& c = *colliders_[i]->collider;
        if (isGone(c)) removeCollider(c);
    }
    for (std::size_t i = bodies_.size(); i-- > 0;) {
        Rigidbody& rb = *bodies_[i]->rigidbody;
        if (beingDestroyed(rb.entity())) removeBody(rb);
    }
}

void Simulation::reshapeIfChanged(ColliderRecord& record, Vec3 worldScale) {
    if (record.needsAttach) return;  // built from the fields when it is placed
    Collider& c = *record.collider;
    const bool triggerChanged = c.isTrigger() != record.trigger;
    const ColliderShape geometry = c.shape(worldScale);
    record.builtScale = worldScale;
    if (geometry == record.geometry && !triggerChanged) return;
    // Reshaped or switched between solid and trigger: place it afresh.
    detach(record);
    if (geometry != record.geometry) record.shape.reset();
    record.geometry = geometry;
    record.needsAttach = true;
    topologyDirty_ = true;
}

void Simulation::checkEdits() {
    std::vector<ColliderRecord*> edited = std::move(edited_);
    edited_.clear();
    for (ColliderRecord* record : edited) {
        record->editQueued = false;
        reshapeIfChanged(*record, record->collider->transform().lossyScale());
    }
    // The world scale is the one input of a shape that lives on the transform: looked at after the world
    // says that some scale may have changed.
    if (world_.scaleRevision() == scalesSeen_) return;
    scalesSeen_ = world_.scaleRevision();
    for (auto& r : colliders_) {
        const Vec3 scale = r->collider->transform().lossyScale();
        if (scale != r->builtScale) reshapeIfChanged(*r, scale);
    }
}

void Simulation::syncTopology() {
    followListeners();
    if (destroysPending_) {
        destroysPending_ = false;
        dropDestroying();
    }
    if (!topologyDirty_) return;
    topologyDirty_ = false;
    for (auto& r : colliders_) {
        if (!r->needsAttach) continue;
        detach(*r);
        attach(*r);
    }
    for (auto& b : bodies_) {
        if (b->shapeDirty) {
            rebuildBody(*b);
        } else if (b->paramsDirty) {
            applyParams(*b);
        }
        if (!b->inWorld) linkBody(*b);
    }
}

}  // namespace ef::physics_detail
