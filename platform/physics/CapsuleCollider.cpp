#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Entity.h"

namespace ef {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& type) {
    type.name("CapsuleCollider");
    type.field("center", &CapsuleCollider::center);
    type.field("radius", &CapsuleCollider::radius);
    type.field("height", &CapsuleCollider::height);
    type.field("direction", &CapsuleCollider::direction);
    type.field("isTrigger", &CapsuleCollider::trigger_);
}

ColliderShape CapsuleCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = std::clamp(direction, 0, 2);
    const Vec3 scale = glm::abs(worldScale);
    const float across = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
    s.center = center * worldScale;
    s.radius = std::abs(radius) * across;
    s.height = std::max(std::abs(height) * scale[s.axis], 2.0f * s.radius);
    return s;
}

Aabb CapsuleCollider::worldBounds() const {
    const ColliderShape s = shape(transform().lossyScale());
    Vec3 axis(0.0f);
    axis[s.axis] = 1.0f;
    const Vec3 middle = transform().transformPoint(center);
    const Vec3 half = transform().rotation() * axis * (s.height * 0.5f - s.radius);
    Aabb bounds = Aabb::around(middle + half);
    bounds.encapsulate(middle - half);
    bounds.min -= Vec3(s.radius);
    bounds.max += Vec3(s.radius);
    return bounds;
}

}  // namespace ef
