#include "platform/physics/SphereCollider.h"

#include "platform/core/Entity.h"

namespace ef {

namespace {

float largest(Vec3 v) { return glm::max(glm::max(glm::abs(v.x), glm::abs(v.y)), glm::abs(v.z)); }

}  // namespace

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    type.name("SphereCollider");
    type.field("center", &SphereCollider::center);
    type.field("radius", &SphereCollider::radius);
    type.field("isTrigger", &SphereCollider::trigger_);
}

Aabb SphereCollider::worldBounds() const {
    const Vec3 middle = transform().transformPoint(center);
    const float r = glm::abs(radius) * largest(transform().lossyScale());
    return Aabb{middle - Vec3(r), middle + Vec3(r)};
}

ColliderShape SphereCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center * worldScale;
    s.radius = glm::abs(radius) * largest(worldScale);
    return s;
}

}  // namespace ef
