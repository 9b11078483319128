/*
 * Gives the box's fields to the type description and its geometry to the simulation; the setters
 * store a value and report it through shapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Entity.h"

namespace ef {

void BoxCollider::describe(TypeBuilder<BoxCollider>& type) {
    type.name("BoxCollider");
    type.field("center", &BoxCollider::center_);
    type.field("size", &BoxCollider::size_);
    describeCommonFields(type);
}

void BoxCollider::setCenter(Vec3 localOffset) {
    center_ = localOffset;
    shapeChanged();
}

void BoxCollider::setSize(Vec3 localSize) {
    size_ = localSize;
    shapeChanged();
}

Aabb BoxCollider::worldBounds() const {
    return transformedBoxBounds(transform(), center_, size_ * 0.5f);
}

ColliderShape BoxCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_ * worldScale;
    // The absolute value keeps extents positive under a mirrored scale: size 2 at scale -3 gives
    // 3.
    s.halfExtents = glm::abs(size_ * worldScale) * 0.5f;
    return s;
}

}  // namespace ef
