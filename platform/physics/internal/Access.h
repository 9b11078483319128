/*
 * Lets the simulation reach private members of the physics components through static functions,
 * most of which return references, so a record pointer or stored velocity can be replaced in
 * place.
 */
#pragma once
// Access to the private parts of the components, for this folder only.

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ef::physics_detail {

struct BodyRecord;
struct ColliderRecord;
class Simulation;

struct Access {
    // Null unless the collider is registered: addCollider sets it and removeCollider clears it.
    static ColliderRecord*& record(Collider& c) { return c.record_; }
    static BodyRecord*& record(Rigidbody& r) { return r.record_; }
    static Vec3& storedVelocity(Rigidbody& r) { return r.velocity_; }
    static Vec3& storedAngularVelocity(Rigidbody& r) { return r.angularVelocity_; }
    static bool canMoveWithRigidbody(const Collider& c) { return c.canMoveWithRigidbody(); }
    static Simulation& simulation(PhysicsWorld& w) { return *w.simulation_; }
};

}  // namespace ef::physics_detail
