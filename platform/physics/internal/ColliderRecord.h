#pragma once
// What the simulation keeps for one enabled collider: its shape, and its own Bullet object when it stands
// alone.

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/internal/ObjectInfo.h"

namespace ef::physics_detail {

struct BodyRecord;

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    ColliderShape geometry;
    Vec3 builtScale{1.0f};    // the entity's world scale `geometry` was made for
    bool trigger = false;     // the flag the simulation was built with
    bool editQueued = false;  // in the simulation's list of reported edits
    bool heard = false;       // its entity listens to contacts (as of the last look)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;  // mesh colliders: the data the shape points into
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::vector<std::unique_ptr<btConvexShape>> meshParts;  // mesh colliders made of convex pieces
    BodyRecord* owner = nullptr;                            // the body it moves with, if any
    int childIndex = -1;                                    // position in the owner's compound
    btTransform childOffset = btTransform::getIdentity();   // pose relative to the owner's entity
    std::unique_ptr<btCollisionObject> object;  // standalone object (not for a body's solid colliders)
    ObjectInfo info;
    Vec3 lastPosition{0.0f};  // entity pose last given to `object`
    Quat lastRotation = identityRotation();
    bool needsAttach = true;  // owner to be resolved and the collider placed in the simulation
};

}  // namespace ef::physics_detail
