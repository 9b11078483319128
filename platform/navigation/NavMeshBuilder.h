#pragma once
// NavMeshBuilder: builds the world's navigation mesh from the static colliders under `root` (solid ones
// that do not move with a dynamic body; see NavigationSystem::setGeometrySource) each time it is enabled (so
// disabling and enabling it again rebuilds, e.g. for a new environment). Agents already enabled find the new
// mesh at once. A failed build logs why, naming this entity, and leaves no mesh. Disabling the builder keeps
// the mesh it built.

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshSettings.h"

namespace ef {

class NavMeshBuilder : public ComponentOf<NavMeshBuilder> {
public:
    static void describe(TypeBuilder<NavMeshBuilder>& type);

    Ref<Entity> root;             // the geometry to build from (and its subtree); empty: the whole scene
    float walkableSlope = 45.0f;  // degrees from horizontal
    float climb = 0.4f;           // highest walkable step, metres
    float agentRadius = 0.4f;     // clearance kept from walls and edges, metres
    float agentHeight = 1.8f;     // lowest ceiling walked under, metres
    float cellSize = 0.2f;        // horizontal sampling step, metres
    float cellHeight = 0.1f;      // vertical sampling step, metres

    // The fields above as build settings.
    NavMeshSettings settings() const;
    // Builds now, as enabling does; returns whether a mesh was built.
    bool rebuild();
    // Whether the last build of this builder produced a mesh.
    bool built() const { return built_; }

    // ---- hooks ----
    void onEnable() override { rebuild(); }

private:
    bool built_ = false;
};

}  // namespace ef
