/*
 * Holds a capsule in local units and derives its scaled form in shape(), which worldBounds()
 * reuses so that both agree on axis, radius and height.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Entity.h"

namespace ef {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    type.name("CapsuleCollider");
    type.field("center", &CapsuleCollider::center_);
    type.field("radius", &CapsuleCollider::radius_);
    type.field("height", &CapsuleCollider::height_);
    type.field("direction", &CapsuleCollider::direction_);
    describeCommonFields(type);
}

void CapsuleCollider::setCenter(Vec3 localOffset) {
    center_ = localOffset;
    shapeChanged();
}

void CapsuleCollider::setRadius(float localRadius) {
    radius_ = localRadius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float localHeight) {
    height_ = localHeight;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    // Scene data can hold any integer; the clamp keeps the axis usable as a vector index.
    s.axis = std::clamp(direction_, 0, 2);
    const Vec3 scale = glm::abs(worldScale);
    // The other two axes, wrapping round: for axis 1 these are z and x.
    const float across = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
    s.center = center_ * worldScale;
    s.radius = std::abs(radius_) * across;
    // Radius 0.5 with height 0.6 is raised to 1.0, a sphere.
    s.height = std::max(std::abs(height_) * scale[s.axis], 2.0f * s.radius);
    return s;
}

Aabb CapsuleCollider::worldBounds() const {
    const ColliderShape s = shape(transform().lossyScale());
    Vec3 axis(0.0f);
    axis[s.axis] = 1.0f;
    const Vec3 middle = transform().transformPoint(center_);
    // Reaches from the middle to one cap's centre: height 2 and radius 0.5 give 0.5, a sphere
    // gives 0.
    const Vec3 half = transform().rotation() * axis * (s.height * 0.5f - s.radius);
    Aabb bounds = Aabb::around(middle + half);
    bounds.encapsulate(middle - half);
    // A cap's sphere extends by its radius along each world axis, however the capsule is turned.
    bounds.min -= Vec3(s.radius);
    bounds.max += Vec3(s.radius);
    return bounds;
}

}  // namespace ef
