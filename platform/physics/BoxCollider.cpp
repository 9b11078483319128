#include "platform/physics/BoxCollider.h"

#include "platform/core/Entity.h"

namespace ef {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.name("BoxCollider");
    type.field("center", &BoxCollider::center);
    type.field("size", &BoxCollider::size);
    type.field("isTrigger", &BoxCollider::trigger_);
}

Aabb BoxCollider::worldBounds() const { return transformedBoxBounds(transform(), center, size * 0.5f); }

ColliderShape BoxCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center * worldScale;
    s.halfExtents = glm::abs(size * worldScale) * 0.5f;
    return s;
}

}  // namespace ef
