#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"

namespace ef {

const Transform* Transform::parentTransform() const {
    const Entity* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    return parent ? parent->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent ? glm::normalize(parent->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    return parent ? parent->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vec3 worldPosition) {
    const Transform* parent = parentTransform();
    localPosition_ = parent ? parent->inverseTransformPoint(worldPosition) : worldPosition;
}

void Transform::setRotation(Quat worldRotation) {
    const Transform* parent = parentTransform();
    const Quat rotation = glm::normalize(worldRotation);
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * rotation) : rotation;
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
    Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    const Transform* parent = parentTransform();
    return parent ? parent->localToWorldMatrix() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

}  // namespace ef
