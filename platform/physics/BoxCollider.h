#pragma once
// A box collider: `size` (metres, along the entity's local axes, scaled by the transform) around `center`.

#include "platform/physics/Collider.h"

namespace ef {

class BoxCollider : public ColliderOf<BoxCollider> {
public:
    static void describe(TypeBuilder<BoxCollider>& type);

    // Offset from the entity's origin, local units.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 localOffset);
    // Full edge lengths, local units.
    Vec3 size() const { return size_; }
    void setSize(Vec3 localSize);

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;

private:
    Vec3 center_{0.0f};  // scene field "center"
    Vec3 size_{1.0f};    // scene field "size"
};

}  // namespace ef
