/*
 * Turns a centre and radius in local units into world bounds and a shape for the physics world;
 * both setters announce a change through shapeChanged().
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/Entity.h"

namespace ef {

namespace {

// Signs are dropped, so a mirrored scale still gives a positive radius: (-2, 1, 1) yields 2.
float largest(Vec3 v) {
    return glm::max(glm::max(glm::abs(v.x), glm::abs(v.y)), glm::abs(v.z));
}

}  // namespace

void SphereCollider::describe(TypeBuilder<SphereCollider>& type) {
    type.name("SphereCollider");
    type.field("center", &SphereCollider::center_);
    type.field("radius", &SphereCollider::radius_);
    describeCommonFields(type);
}

void SphereCollider::setCenter(Vec3 localOffset) {
    center_ = localOffset;
    shapeChanged();
}

void SphereCollider::setRadius(float localRadius) {
    radius_ = localRadius;
    shapeChanged();
}

Aabb SphereCollider::worldBounds() const {
    const Vec3 middle = transform().transformPoint(center_);
    const float r = glm::abs(radius_) * largest(transform().lossyScale());
    return Aabb{middle - Vec3(r), middle + Vec3(r)};
}

ColliderShape SphereCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // Scaled per axis but not rotated: the entity's rotation is applied when the shape is placed.
    s.center = center_ * worldScale;
    s.radius = glm::abs(radius_) * largest(worldScale);
    return s;
}

}  // namespace ef
