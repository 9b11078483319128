#pragma once
// A capsule collider: a cylinder with hemispherical caps along a local axis (y unless `direction` says
// otherwise). `height` is the full length including both caps; a height below twice the radius is a sphere.

#include "platform/physics/Collider.h"

namespace ef {

class CapsuleCollider : public ColliderOf<CapsuleCollider> {
public:
    static void describe(TypeBuilder<CapsuleCollider>& type);

    Vec3 center{0.0f};    // offset from the entity's origin in local units
    float radius = 0.5f;  // local units; scaled by the largest of the two axes across the capsule
    float height = 2.0f;  // local units, caps included; scaled along the capsule's axis
    int direction = 1;    // 0 = local x, 1 = local y, 2 = local z

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;
};

}  // namespace ef
