/*
 * Keeps an entity's pose as local values and derives its world pose from the parent chain on
 * demand. The setters change local values and call invalidate, and the next read of a world value
 * goes through refresh, which climbs to the nearest fresh ancestor. Setters that take world values
 * convert them into the parent's space first, so only local values are ever stored as the source.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace ef {

void Transform::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    invalidate();
    owner_.world().noteScaleChange();
}

void Transform::invalidate() {
    if (stale_) return;  // its subtree is stale already
    stale_ = true;
    for (int i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().invalidate();
}

void Transform::refresh() const {
    // The inverse belongs to the matrix about to be replaced; worldToLocalMatrix makes a new one
    // when next asked.
    inverseFresh_ = false;
    const Transform* parent = parentTransform();
    if (parent) {
        const WorldPose& above = parent->world();
        world_.localToWorld = above.localToWorld * localMatrix();
        // Normalized at each level, so rounding errors don't build up down a deep chain.
        world_.rotation = glm::normalize(above.rotation * localRotation_);
        world_.lossyScale = above.lossyScale * localScale_;
    } else {
        world_.localToWorld = localMatrix();
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    stale_ = false;
}

const Mat4& Transform::worldToLocalMatrix() const {
    const WorldPose& pose = world();
    if (!inverseFresh_) {
        worldToLocal_ = glm::inverse(pose.localToWorld);
        inverseFresh_ = true;
    }
    return worldToLocal_;
}

void Transform::setPosition(Vec3 worldPosition) {
    const Transform* parent = parentTransform();
    // With an unrotated parent at (10,0,0) and scale 2, world (14,0,0) becomes local (2,0,0).
    localPosition_ = parent ? parent->inverseTransformPoint(worldPosition) : worldPosition;
    invalidate();
}

void Transform::setRotation(Quat worldRotation) {
    const Transform* parent = parentTransform();
    const Quat rotation = glm::normalize(worldRotation);
    // Takes the parent's turn off: 120 degrees asked under a parent turned 90 about the same axis
    // leaves 30.
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * rotation) : rotation;
    invalidate();
}

void Transform::setPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Quat current = rotation();
    setRotation(lookRotation(target - position(), worldUp, current));
}

Mat4 Transform::localMatrix() const {
    // A point is scaled first, then rotated, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

}  // namespace ef
