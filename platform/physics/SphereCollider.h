#pragma once
// A sphere collider of `radius` around `center`; the radius scales with the largest axis of the transform.

#include "platform/physics/Collider.h"

namespace ef {

class SphereCollider : public ColliderOf<SphereCollider> {
public:
    static void describe(TypeBuilder<SphereCollider>& type);

    Vec3 center{0.0f};    // offset from the entity's origin in local units
    float radius = 0.5f;  // local units

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;
};

}  // namespace ef
