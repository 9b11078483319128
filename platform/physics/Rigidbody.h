#pragma once
// Rigidbody: makes its entity (and the colliders on it and below it that have no nearer Rigidbody) a
// simulated body. A dynamic body is moved by gravity, forces and contacts and writes its pose back to the
// transform after every physics step; setting the transform of a dynamic body from game code teleports it
// (its velocity is kept). A kinematic body is moved only by its transform and pushes dynamic bodies.
// The body rotates about its entity's origin. Dynamic bodies stay awake, so a body that is hit always
// responds, unless they are allowed to sleep (canSleep): such a body stops being simulated once it has
// rested for 0.3 s, and wakes when a moving body touches it, when it is pushed or given a velocity, when its
// settings change or when its transform is set. Debris that lies still costs nothing that way.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace ef {

namespace physics_detail {
struct Access;
struct BodyRecord;
}  // namespace physics_detail

class Rigidbody final : public ComponentOf<Rigidbody> {
public:
    static void describe(TypeBuilder<Rigidbody>& type);

    // Lightest mass the simulation accepts, kilograms.
    static constexpr float kMinimumMass = 1e-7f;
    // Kilograms; values below kMinimumMass (also from scene files) are read as kMinimumMass.
    float mass() const { return mass_ < kMinimumMass ? kMinimumMass : mass_; }
    void setMass(float kilograms);
    // Linear drag per second: without other forces the velocity decays as exp(-drag · t). 0 = none.
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    // Angular drag per second, like drag for the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    // Whether the world's gravity pulls this body.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    // Whether the body is moved only by its transform (true) or simulated (false).
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // World axes the simulation may not move or turn the body along; setting the transform still does.
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);

    // Metres per second (world space).
    Vec3 velocity() const;
    // Replaces the velocity; frozen axes stay at zero. No effect on a kinematic body.
    void setVelocity(Vec3 metresPerSecond);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 radiansPerSecond);

    // Pushes the body's centre (see ForceMode for the units). Ignored by kinematic bodies.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `centre` as addForce(direction × strength × (1 - distance / radius), mode),
    // the direction running from the centre to the body's position; nothing when the body is `radius` or
    // more away. A centre at the body's own position pushes straight up (world up) with the full strength.
    // A radius of 0 or less means no fall-off. Never produces a non-finite push.
    void addExplosionForce(float strength, Vec3 centre, float radius, ForceMode mode = ForceMode::Force);
    // Whether the body may sleep once it rests (scene field "canSleep"; false unless set).
    bool canSleep() const { return canSleep_; }
    void setCanSleep(bool canSleep);
    // Whether the body is asleep right now (never true for one that cannot sleep).
    bool isSleeping() const;
    // Wakes a sleeping body.
    void wakeUp();

    // ---- hooks ----
    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::Access;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool canSleep_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_{0.0f};                           // kept while the body is not in a simulation
    Vec3 angularVelocity_{0.0f};                    // likewise
    physics_detail::BodyRecord* record_ = nullptr;  // the simulation's state while enabled
};

}  // namespace ef
