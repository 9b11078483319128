#pragma once
// PhysicsWorld: the world's rigid-body simulation (world.module<ef::PhysicsWorld>()). Once per fixed step
// it picks up transforms that game code changed, advances the simulation, writes dynamic bodies' poses
// back, and delivers contact and trigger events to both sides. It also answers overlap and ray queries.
//
// Rules of events:
//  - contacts between two solid colliders need at least one dynamic body; trigger events need at least one
//    side with a rigid body (dynamic or kinematic) or a character controller. Two colliders without rigid
//    bodies never produce events; colliders of one body never pair with each other;
//  - a collider that is disabled, destroyed (from the moment destruction is requested) or deactivated
//    leaves at once: it produces no further events, and the pairs it was in end without an end event;
//  - switching a collider between solid and trigger ends its contacts (with an end event) and starts
//    trigger pairs for what it still overlaps, from the next step.
// Queries see colliders at their poses of the last physics step (new colliders at their pose of creation).

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/physics/DebugLine.h"
#include "platform/physics/RayHit.h"

namespace ef {

class Collider;

namespace physics_detail {
struct Access;
class Simulation;
}  // namespace physics_detail

// Whether a query reports trigger colliders.
enum class TriggerQuery { Include, Ignore };

class PhysicsWorld : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Physics;
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // Metres per second²; (0, -9.81, 0) unless set.
    Vec3 gravity() const;
    void setGravity(Vec3 metresPerSecondSquared);

    // The layer collision matrix: whether bodies and colliders on layers `a` and `b` (0..31) meet at all
    // (touch, push each other, report contacts and triggers). Every pair of layers does unless switched off.
    // A body meets others by its own entity's layer, for all its colliders. Pairs that stop meeting end
    // with an end event. Queries are not affected: they take masks of their own.
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // Every enabled collider (solid or trigger, per `triggers`) on a layer of `mask` that overlaps the box
    // centred on `centre` with half extents `halfExtents` along the axes of `rotation`. Each collider
    // appears once; an entity with two overlapping colliders appears twice.
    std::vector<Collider*> overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation,
                                      LayerMask mask = kAllLayers,
                                      TriggerQuery triggers = TriggerQuery::Include);
    // The same for a sphere of `radius` metres.
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius, LayerMask mask = kAllLayers,
                                         TriggerQuery triggers = TriggerQuery::Include);
    // The nearest collider on a layer of `mask` that the ray from `origin` along `direction` meets within
    // `maxDistance` metres (clamped to 100 km). A zero direction or a reach of 0 or less finds nothing.
    // Triggers are hit unless `triggers` says otherwise.
    std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction, float maxDistance,
                                  LayerMask mask = kDefaultRayCastLayers,
                                  TriggerQuery triggers = TriggerQuery::Include);

    // World-space triangles of every enabled, active, walkable, non-trigger collider under `root` (root
    // included) that does not move with a dynamic rigid body: boxes as 12 triangles, mesh colliders as they
    // are. Spheres, capsules and character controllers are skipped: round shapes are not floor. Appends to
    // `vertices` and `indices` (three per triangle, into `vertices`).
    void collectStaticTriangles(const Entity& root, std::vector<Vec3>& vertices,
                                std::vector<int>& indices) const;

    // Debug lines for the renderer, kept until the end of the frame; no effect on play.
    void drawLine(Vec3 from, Vec3 to, Vec4 colour = Vec4(1.0f));
    void drawRay(Vec3 origin, Vec3 direction, Vec4 colour = Vec4(1.0f)) {
        drawLine(origin, origin + direction, colour);
    }
    const std::vector<DebugLine>& debugLines() const { return debugLines_; }

    // How many simulated objects exist (bodies plus standalone colliders); for tests and diagnostics.
    int simulatedObjectCount() const;

    // ---- module slots ----
    void onPhysicsStep(float stepSeconds) override;
    void onFrameEnd() override { debugLines_.clear(); }
    void onDestroyRequested(Entity& top) override;

private:
    friend struct physics_detail::Access;

    std::unique_ptr<physics_detail::Simulation> simulation_;
    std::vector<DebugLine> debugLines_;
};

}  // namespace ef
