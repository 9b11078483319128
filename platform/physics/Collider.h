#pragma once
// Collider: the base of every shape that takes part in physics (box, sphere, capsule, triangle mesh and
// the character controller). A collider belongs to the nearest enabled Rigidbody on its entity or up the
// hierarchy; without one it is static and follows its entity's transform. A trigger collider does not
// block anything: it reports trigger enter and leave instead of contacts. The collider's layer is its
// entity's layer. Contact and trigger events go to the collider's own entity.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Aabb.h"

namespace ef {

class Rigidbody;
class PhysicsWorld;

namespace physics_detail {
struct Access;
struct ColliderRecord;
}  // namespace physics_detail

// The shape of a collider in its entity's frame with the entity's world scale applied: what the simulation
// builds. Plain data, compared with the built one when the collider reports an edit or its scale changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};               // offset from the entity's origin, scaled, metres
    Vec3 halfExtents{0.5f};          // box: half size per axis, metres
    float radius = 0.5f;             // sphere and capsule, metres
    float height = 2.0f;             // capsule: full height including both caps, metres
    int axis = 1;                    // capsule: 0 = x, 1 = y, 2 = z (local axes)
    Vec3 scale{1.0f};                // mesh: world scale baked into the vertices
    std::uint32_t meshRevision = 0;  // mesh: changes whenever the vertices or indices are replaced

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    // Whether this collider is a trigger volume (reports enter/leave, blocks nothing).
    bool isTrigger() const { return trigger_; }
    // Makes the collider a trigger or a solid from the next physics step on. A solid switched to a trigger
    // while touching something ends that contact (contact end), then reports trigger enter if it still
    // overlaps.
    void setTrigger(bool trigger);
    // Whether navigation meshes may be built from this collider (scene field "walkable", true unless set).
    // Out-of-bounds volumes and anything else nobody should walk on say false: such a collider is neither
    // floor nor obstacle for the mesh. Triggers never count.
    bool isWalkable() const { return walkable_; }
    void setWalkable(bool walkable) { walkable_ = walkable; }
    // The world-space axis-aligned box around the collider, from its entity's current transform.
    virtual Aabb worldBounds() const = 0;
    // The rigid body this collider moves with: the nearest enabled Rigidbody on its entity or above it;
    // null for a static collider (mesh colliders are always static).
    Rigidbody* attachedRigidbody() const;
    // The shape to simulate, for the entity's world scale `worldScale`.
    virtual ColliderShape shape(Vec3 worldScale) const = 0;

    // ---- hooks ----
    // Joins the simulation.
    void onEnable() override;
    // Leaves the simulation: no further events, and no end event for pairs it was in.
    void onDisable() override;

protected:
    // Whether a Rigidbody above can own this collider (false for static-only shapes).
    virtual bool canMoveWithRigidbody() const { return true; }
    // Concrete colliders call this whenever a field that shapes them changes: the simulation rebuilds the
    // shape before its next step or query (it does not look for edits by itself).
    void shapeChanged();

    bool trigger_ = false;  // scene field "isTrigger"
    bool walkable_ = true;  // scene field "walkable"

private:
    friend struct physics_detail::Access;
    physics_detail::ColliderRecord* record_ = nullptr;  // the simulation's state while enabled
};

// Base of a concrete collider type: ties it to its description (like ComponentOf for other components).
template <class Derived>
class ColliderOf : public Collider {
public:
    const ComponentType& type() const override { return ComponentType::of<Derived>(); }

protected:
    // The scene fields every collider has, after the concrete type's own.
    static void describeCommonFields(TypeBuilder<Derived>& type) {
        type.field("isTrigger", &Derived::trigger_);
        type.field("walkable", &Derived::walkable_);
    }
};

// Bounds of the local box `center` ± `halfExtents` under the entity's transform.
Aabb transformedBoxBounds(const Transform& transform, Vec3 center, Vec3 halfExtents);

}  // namespace ef
