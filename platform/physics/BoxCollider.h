#pragma once
// A box collider: `size` (metres, along the entity's local axes, scaled by the transform) around `center`.

#include "platform/physics/Collider.h"

namespace ef {

class BoxCollider : public ColliderOf<BoxCollider> {
public:
    static void describe(TypeBuilder<BoxCollider>& type);

    Vec3 center{0.0f};  // offset from the entity's origin in local units
    Vec3 size{1.0f};    // full edge lengths in local units

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;
};

}  // namespace ef
