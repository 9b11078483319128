#pragma once
// Builds a navigation mesh (one tile) from a soup of world-space triangles. Only the navigation folder's
// sources include this header.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/navigation/NavMeshSettings.h"

class dtNavMesh;

namespace ef::navigation_detail {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct BuiltNavMesh {
    NavMeshPtr mesh;
    int polygonCount = 0;
};

// Triangles are three indices each into `vertices`; a triangle faces the side that (b − a) × (c − a)
// points to, and only upward-facing triangles no steeper than the walkable slope can be walked on.
Result<BuiltNavMesh> buildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                  const NavMeshSettings& settings);

}  // namespace ef::navigation_detail
