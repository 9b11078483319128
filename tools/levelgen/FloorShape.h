#pragma once
// The one collision shape of a floor that is drawn as several overlapping slabs: a closed prism over the
// slabs' union. It is tiled by convex pieces that do not overlap, the largest of them one whole slab, so
// that a body standing anywhere but near the rim meets one piece; the mesh collider lists the pieces as
// its convex parts and also carries the union's surface as triangles (for navigation meshes).
// Coordinates are metres in the floor entity's frame, x and z across, the top at +thickness / 2.

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelgen {

using FloorPoint = std::pair<double, double>;  // (x, z)
using FloorPolygon = std::vector<FloorPoint>;  // corners in order round the polygon

struct FloorShape {
    FloorPolygon outline;             // the union's boundary, corners in order
    std::vector<FloorPolygon> tiles;  // convex pieces that cover the union exactly once
};

// Three squares of side `side` turned 0, 30 and 60 degrees about the centre: a twelve-pointed star.
FloorShape roundFloorShape(double side);
// Two bars `width` long and width / 3 wide crossing at the centre: a plus sign.
FloorShape crossFloorShape(double width);

// {"vertices": [...], "indices": [...], "convexParts": [...]} for a MeshCollider: the pieces' corners,
// top and bottom of each in turn, then the surface's triangles (top, bottom and sides), each facing outwards.
nlohmann::ordered_json floorMeshFields(const FloorShape& shape, double thickness);

}  // namespace levelgen
