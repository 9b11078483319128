#pragma once
// NavigationSystem: the world's navigation mesh and its agents (world.module<ef::NavigationSystem>()).
// NavMeshBuilder components build the mesh through it from the static colliders; NavAgent components join it
// while enabled, and it moves them all once per frame in the navigation slot, after tweens and animators (see
// NavAgent.h for how an agent moves its entity). The mesh is dropped when a scene is unloaded and replaced by
// every build; agents find a new mesh at once. A failed build logs why and leaves no mesh.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshSettings.h"

namespace ef {

class Entity;
class NavAgent;

namespace navigation_detail {
struct Crowd;
}  // namespace navigation_detail

class NavigationSystem final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Navigation;
    // Appends the world-space triangles of the static geometry under `root` (root included): three indices
    // per triangle into `vertices`, each triangle facing the side (b − a) × (c − a) points to.
    using GeometrySource =
        std::function<void(const Entity& root, std::vector<Vec3>& vertices, std::vector<int>& indices)>;

    // How far from a destination an agent looks for the mesh, metres along each axis.
    static constexpr Vec3 kDestinationReach{2.0f, 4.0f, 2.0f};

    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    // Where builds take their geometry from; by default the static colliders of the PhysicsWorld
    // (PhysicsWorld::collectStaticTriangles). Null: nowhere (a build then fails and says so).
    void setGeometrySource(GeometrySource source) { geometrySource_ = std::move(source); }
    // Builds the mesh of the static geometry under `root`, or of every top-level entity when `root` is null.
    // Returns false (logging why, about `logContext`) and leaves no mesh when that fails.
    bool build(const Entity* root, const NavMeshSettings& settings, const Entity* logContext = nullptr);
    // Builds the mesh of a triangle soup (see GeometrySource for its layout); like build otherwise.
    bool buildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                            const NavMeshSettings& settings, const Entity* logContext = nullptr);
    // Drops the mesh: every agent is off it.
    void clear();
    bool hasNavMesh() const;
    // Number of polygons of the mesh (0 without one).
    int polygonCount() const { return polygonCount_; }
    // The point of the mesh nearest to `position` within `halfExtents` (metres along each axis), if any.
    std::optional<Vec3> nearestPoint(Vec3 position, Vec3 halfExtents) const;

    // ---- module slots ----
    void onNavigation(float frameSeconds) override;
    void onSceneUnloading() override { clear(); }

private:
    friend class NavAgent;

    // Called by agents as they are enabled and disabled.
    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    // Puts the agent in the crowd if its entity stands on the mesh; sets its on-mesh state either way.
    void place(NavAgent& agent);
    void leaveCrowd(NavAgent& agent);
    // Takes the entity's position (moved by physics or by game code) as the agent's; false if now off the
    // mesh.
    bool follow(NavAgent& agent);
    // Finds the mesh point nearest to the agent's destination, once per destination; false if none is near.
    bool locateDestination(NavAgent& agent);
    // Hands changed parameters and destinations to the crowd; lets go of a reached destination.
    void handOver(NavAgent& agent);
    // A destination that moved within the polygon the agent's path already ends in moves the path's end
    // (a chaser told where its moving target is each frame plans once, not every frame); false otherwise.
    bool slideTarget(NavAgent& agent);
    void applyMovement(NavAgent& agent, float frameSeconds);
    // A fresh crowd over the current mesh, large enough for `capacity` agents and `maxRadius`; every placed
    // agent is placed again.
    void rebuildCrowd(int capacity, float maxRadius);
    void dropAgentsFromCrowd();

    GeometrySource geometrySource_;
    std::unique_ptr<navigation_detail::Crowd> crowd_;  // the mesh, its queries and the crowd
    int polygonCount_ = 0;
    std::vector<Ref<NavAgent>> agents_;  // enabled agents, in the order they were enabled
};

}  // namespace ef
