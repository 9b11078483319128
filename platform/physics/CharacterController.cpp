/*
 * Moves an upright capsule on request: move() has the simulation work out where the capsule ends
 * up, then writes that position to the transform and keeps the outcome for isGrounded() and
 * lastMotion(). The shape setters only store and report a change.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/internal/Simulation.h"

namespace ef {

void CharacterController::describe(TypeBuilder<CharacterController>& type) {
    type.name("CharacterController");
    type.field("center", &CharacterController::center_);
    type.field("radius", &CharacterController::radius_);
    type.field("height", &CharacterController::height_);
    type.field("slopeLimit", &CharacterController::slopeLimit);
    type.field("stepOffset", &CharacterController::stepOffset);
    type.field("skinWidth", &CharacterController::skinWidth);
    describeCommonFields(type);
}

void CharacterController::setCenter(Vec3 offset) {
    center_ = offset;
    shapeChanged();
}

void CharacterController::setRadius(float metres) {
    radius_ = metres;
    shapeChanged();
}

void CharacterController::setHeight(float metres) {
    height_ = metres;
    shapeChanged();
}

void CharacterController::move(Vec3 delta) {
    PhysicsWorld* physics = world().findModule<PhysicsWorld>();
    // Returning here leaves grounded_ and lastMotion_ as the previous move set them.
    if (!physics || !isActiveAndEnabled()) return;  // a disabled controller does not move
    const Vec3 before = transform().position();
    const auto result = physics_detail::Access::simulation(*physics).moveController(*this, delta);
    transform().setPosition(result.position);
    grounded_ = result.grounded;
    // Measured from the transform, not copied from `delta`: a 1 m request stopped after 0.4 m
    // records 0.4 m.
    lastMotion_ = transform().position() - before;
}

ColliderShape CharacterController::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.axis = 1;
    const Vec3 scale = glm::abs(worldScale);
    s.center = center_ * worldScale;
    s.radius = std::abs(radius_) * std::max(scale.x, scale.z);
    // The height cannot fall below both caps: radius 0.5 and height 0.8 give 1.0.
    s.height = std::max(std::abs(height_) * scale.y, 2.0f * s.radius);
    return s;
}

Aabb CharacterController::worldBounds() const {
    const ColliderShape s = shape(transform().lossyScale());
    // The centre from shape() is already scaled, so it is only rotated and added to the position.
    const Vec3 middle = transform().position() + transform().rotation() * s.center;
    const Vec3 half(s.radius, s.height * 0.5f, s.radius);
    return Aabb{middle - half, middle + half};
}

}  // namespace ef
