#pragma once
// A sphere collider of `radius` around `center`; the radius scales with the largest axis of the transform.

#include "platform/physics/Collider.h"

namespace ef {

class SphereCollider : public ColliderOf<SphereCollider> {
public:
    static void describe(TypeBuilder<SphereCollider>& type);

    // Offset from the entity's origin, local units.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 localOffset);
    // Local units; scaled by the largest axis of the world scale.
    float radius() const { return radius_; }
    void setRadius(float localRadius);

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;

private:
    Vec3 center_{0.0f};    // scene field "center"
    float radius_ = 0.5f;  // scene field "radius"
};

}  // namespace ef
