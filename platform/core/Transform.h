#pragma once
// Pose of an entity: local position, rotation and scale relative to its parent. World values are derived
// from the parent chain and cached: a change to a transform marks it and its whole subtree stale (a subtree
// that is already stale is not walked again), and a stale transform recomputes on its next read from its
// parent's cached values. Reads cost a flag test while nothing moves.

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
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        invalidate();
    }
    void setLocalRotation(Quat rotation) {
        localRotation_ = glm::normalize(rotation);
        invalidate();
    }
    void setLocalScale(Vec3 scale);
    // Local rotation as Euler angles in degrees (see rotationFromEuler).
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(rotationFromEuler(degrees)); }

    // At the top level the world values are the local ones: no matrix is made for them.
    Vec3 position() const { return hasParent() ? Vec3(world().localToWorld[3]) : localPosition_; }
    Quat rotation() const { return hasParent() ? world().rotation : localRotation_; }
    // Product of the local scales up the chain, ignoring rotation (exact when no parent is rotated
    // against a non-uniform scale).
    Vec3 lossyScale() const { return hasParent() ? world().lossyScale : localScale_; }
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
    const Mat4& localToWorldMatrix() const { return world().localToWorld; }
    const Mat4& worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1.0f)); }
    Vec3 inverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f)); }
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Marks the world values of this transform and of everything below it stale. Setters call it; the
    // entity calls it when it changes parent.
    void invalidate();

private:
    // The cached world values, brought up to date first if stale.
    struct WorldPose {
        Mat4 localToWorld{1.0f};
        Quat rotation = identityRotation();
        Vec3 lossyScale{1.0f};
    };
    const WorldPose& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    // The parent entity's transform, kept by the entity (inline: every read of a world value asks).
    const Transform* parentTransform() const { return parent_; }
    bool hasParent() const { return parent_ != nullptr; }

    friend class Entity;
    friend class World;

    Entity& owner_;
    const Transform* parent_ = nullptr;  // the owner's parent's transform
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    // Stale implies every descendant is stale too, so invalidation stops at a stale transform.
    mutable bool stale_ = true;
    mutable WorldPose world_;
    // The inverse of world_.localToWorld, worked out on the first ask after each refresh: the children of
    // one parent that are placed in a step share it.
    mutable Mat4 worldToLocal_{1.0f};
    mutable bool inverseFresh_ = false;
};

}  // namespace ef
