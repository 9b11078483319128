#pragma once
// Pose of an entity: local position, rotation and scale relative to its parent; world values are derived
// on demand from the parent chain.

#include "platform/core/Math.h"

namespace ef {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Entity& entity() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 position) { localPosition_ = position; }
    void setLocalRotation(Quat rotation) { localRotation_ = glm::normalize(rotation); }
    void setLocalScale(Vec3 scale) { localScale_ = scale; }
    // Local rotation as Euler angles in degrees (see rotationFromEuler).
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(rotationFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    // Product of the local scales up the chain, ignoring rotation (exact when no parent is rotated
    // against a non-uniform scale).
    Vec3 lossyScale() const;
    void setPosition(Vec3 worldPosition);
    void setRotation(Quat worldRotation);
    void setPositionAndRotation(Vec3 worldPosition, Quat worldRotation);
    void setEulerAngles(Vec3 degrees) { setRotation(rotationFromEuler(degrees)); }
    Vec3 eulerAngles() const { return eulerFromRotation(rotation()); }

    // The world-space images of (0,0,1), (0,1,0) and (1,0,0).
    Vec3 forward() const { return rotation() * kWorldForward; }
    Vec3 up() const { return rotation() * kWorldUp; }
    Vec3 right() const { return rotation() * kWorldRight; }

    // Moves by `delta` in world space.
    void translate(Vec3 delta) { setPosition(position() + delta); }
    // Turns so that forward points at `target`, with up as close to `worldUp` as possible. A target at the
    // entity's own position keeps the current rotation.
    void lookAt(Vec3 target, Vec3 worldUp = kWorldUp);

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

private:
    const Transform* parentTransform() const;

    Entity& owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
};

}  // namespace ef
