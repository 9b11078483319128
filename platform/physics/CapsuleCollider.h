#pragma once
// A capsule collider: a cylinder with hemispherical caps along a local axis (y unless `direction` says
// otherwise). `height` is the full length including both caps; a height below twice the radius is a sphere.

#include "platform/physics/Collider.h"

namespace ef {

class CapsuleCollider : public ColliderOf<CapsuleCollider> {
public:
    static void describe(TypeBuilder<CapsuleCollider>& type);

    // Offset from the entity's origin, local units.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 localOffset);
    // Local units; scaled by the largest of the two axes across the capsule.
    float radius() const { return radius_; }
    void setRadius(float localRadius);
    // Local units, caps included; scaled along the capsule's axis.
    float height() const { return height_; }
    void setHeight(float localHeight);
    // The capsule's axis: 0 = local x, 1 = local y, 2 = local z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;

private:
    Vec3 center_{0.0f};    // scene field "center"
    float radius_ = 0.5f;  // scene field "radius"
    float height_ = 2.0f;  // scene field "height"
    int direction_ = 1;    // scene field "direction"
};

}  // namespace ef
