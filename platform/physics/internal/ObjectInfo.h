#pragma once
// The user pointer of every Bullet object of ours.

namespace ef {
class Collider;
class Rigidbody;
}  // namespace ef

namespace ef::physics_detail {

enum class Motion { Static, Kinematic, Dynamic };

struct BodyRecord;
struct ColliderRecord;

// What the pair filter and the event pass know about a Bullet object.
struct ObjectInfo {
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;                     // the entity's layer when last looked at
    const Rigidbody* owner = nullptr;  // colliders of one body never pair
    BodyRecord* body = nullptr;        // set on a body's own object
    ColliderRecord* single = nullptr;  // set on a standalone collider's object
    bool heard = false;                // some collider of this object is on an entity that listens

    // The collider record of this object that a contact point or hit with child index `index` belongs to.
    // Both are inline (in BodyRecord.h, where the records are complete): the contact pass asks for every
    // point.
    inline ColliderRecord* recordAt(int index) const;
    // Its collider.
    inline Collider* colliderAt(int index) const;
};

}  // namespace ef::physics_detail
