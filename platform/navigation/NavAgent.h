#pragma once
// NavAgent: walks its entity over the navigation mesh towards a destination, along a path around walls and
// steering around other agents (NavigationSystem moves every agent once per frame, in the navigation slot).
//
// On the mesh. An enabled agent is on the mesh while its feet (the entity's position minus baseOffset on
// the y axis) are within 0.5 m above or below the mesh and no farther across from it than the agent's
// radius. Off the mesh (fallen over an edge, thrown into the air, placed beside the arena) it reports
// isOnNavMesh() false and leaves its entity alone; it is tested again every frame and picks up from where
// its entity stands as soon as that is back on the mesh. A disabled agent is never on the mesh.
//
// Moving the entity. With a dynamic Rigidbody on the same entity the agent steers the body's horizontal
// velocity towards its own every frame, changing it by no more than `acceleration` allows (the vertical
// velocity is kept, so gravity keeps the body on the floor), and takes the body's actual position as its
// own at the next frame. Contacts, impulses and forces therefore still move a chasing body: a shove of
// v m/s carries it off until the agent has braked it (v / acceleration seconds), and the agent goes on
// from wherever the body ends up. Without a body, or with a kinematic one, the agent sets the entity's
// position to its place on the mesh. A disabled agent, and one off the mesh, never touches the body, so a
// thrown body flies freely; the agent leaves the avoidance crowd when it is disabled and rejoins it when
// enabled on the mesh.
//
// Turning. With updateRotation the agent turns its entity about world up towards its direction of travel
// at angularSpeed; by default it does not turn it, so that its owner can face what it likes.

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ef {

class NavigationSystem;

class NavAgent : public ComponentOf<NavAgent> {
public:
    // Feet within this many metres above or below the mesh count as on it.
    static constexpr float kMaxHeightFromMesh = 0.5f;

    static void describe(TypeBuilder<NavAgent>& type);

    // Top speed, metres per second (negative values read as 0).
    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    // How quickly the agent speeds up, slows down and changes direction, metres per second².
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    // Turning rate when updateRotation is on, degrees per second.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    // Radius of the agent's footprint for avoidance and for the on-mesh test, metres (at least 0.01).
    float radius() const { return radius_; }
    void setRadius(float metres);
    // Height of the agent for avoidance, metres (at least 0.01).
    float height() const { return height_; }
    void setHeight(float metres);
    // The agent stops once its feet are this close (horizontally) to the destination, metres.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres);
    // Height of the entity's origin above the agent's feet, metres (e.g. half a capsule's height).
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float metres);
    // Whether the agent turns its entity towards its direction of travel.
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool update) { updateRotation_ = update; }

    // Where to go: the agent walks to the point of the mesh nearest to `worldPosition`, or stops when no
    // point of the mesh lies near it (within NavigationSystem::kDestinationReach). Kept while the agent is
    // disabled or off the mesh, and followed again once it is back. Returns whether the agent is on the
    // mesh and the destination is near the mesh.
    bool setDestination(Vec3 worldPosition);
    std::optional<Vec3> destination() const { return destination_; }
    // Forgets the destination; the agent slows to a stop.
    void resetPath();
    // Enabled, active, and on the navigation mesh (see the top of this file).
    bool isOnNavMesh() const;
    // The agent's own velocity on the mesh, metres per second; zero while it is not on the mesh.
    Vec3 velocity() const { return velocity_; }

    // ---- hooks ----
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;

    void parametersChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 360.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;
    float stoppingDistance_ = 0.0f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = false;

    // Kept by the NavigationSystem.
    std::optional<Vec3> destination_;
    bool destinationChanged_ = false;       // not yet handed to the crowd
    bool destinationLocated_ = false;       // the two below belong to the current destination
    std::uint64_t destinationPolygon_ = 0;  // the mesh polygon nearest to it (0: none near)
    Vec3 destinationOnMesh_{0.0f};          // the point of that polygon nearest to it
    bool parametersChanged_ = false;        // speed, radius... not yet handed to the crowd
    int crowdIndex_ = -1;                   // slot in the avoidance crowd, -1 while off the mesh
    bool onNavMesh_ = false;
    Vec3 velocity_{0.0f};
};

}  // namespace ef
