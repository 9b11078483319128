#pragma once
// The parameters of a navigation-mesh build: what counts as walkable for the agents that will use the
// mesh, and how finely the geometry is sampled. Distances in metres, angles in degrees.

#include "platform/core/Result.h"

namespace ef {

struct NavMeshSettings {
    float walkableSlope = 45.0f;  // steepest walkable surface, degrees from horizontal (0 ≤ value < 90)
    float climb = 0.4f;           // highest step an agent walks up or down, metres
    float agentRadius = 0.4f;     // the walkable area keeps this far from walls and edges, metres
    float agentHeight = 1.8f;     // lowest ceiling an agent fits under, metres
    float cellSize = 0.2f;        // horizontal sampling step, metres (finer: truer edges, slower build)
    float cellHeight = 0.1f;      // vertical sampling step, metres
};

// Whether a mesh can be built with `settings`, or why not ("cellSize must be greater than 0, got -1").
Result<> validate(const NavMeshSettings& settings);

}  // namespace ef
