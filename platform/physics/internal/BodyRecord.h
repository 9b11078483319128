#pragma once
// What the simulation keeps for one enabled rigid body: its Bullet body and the colliders it carries.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/ObjectInfo.h"

namespace ef::physics_detail {

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRecord*> solids;    // in compound child order
    std::vector<ColliderRecord*> triggers;  // trigger colliders that follow this body
    bool direct = false;                    // the body's shape is solids[0]'s own shape
    Vec3 directOffset{0.0f};  // direct: where that shape's centre sits in the body entity's frame
    bool shapeDirty = true;   // colliders added, removed or reshaped
    bool paramsDirty = true;  // mass, drag, flags or constraints edited
    bool inWorld = false;
    bool kinematicInWorld = false;  // motion the body was linked with
    ObjectInfo info;
    Vec3 lastPosition{0.0f};  // entity pose last read or written
    Quat lastRotation = identityRotation();
};

inline ColliderRecord* ObjectInfo::recordAt(int index) const {
    if (single) return single;
    if (!body || body->solids.empty()) return nullptr;
    if (body->direct) return body->solids.front();
    if (index < 0 || index >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<std::size_t>(index)];
}

inline Collider* ObjectInfo::colliderAt(int index) const {
    const ColliderRecord* record = recordAt(index);
    return record ? record->collider : nullptr;
}

}  // namespace ef::physics_detail
