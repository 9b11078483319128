#pragma once
// The one collision shape of a floor that is drawn as several overlapping slabs: a closed prism over the
// slabs' union, as a triangle mesh. The top is tiled by convex polygons that do not overlap (each cut into
// a zig-zag strip of triangles, so that no corner gathers a fan of slivers); the sides follow the outline.
// Coordinates are metres in the floor entity's frame, x and z across, the top at +thickness / 2.

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelgen {

using FloorPoint = std::pair<double, double>;  // (x, z)
using FloorPolygon = std::vector<FloorPoint>;  // corners in order round the polygon

struct FloorShape {
    FloorPolygon outline;              // the union's boundary, corners in order
    std::vector<FloorPolygon> tiles;   // convex pieces that cover the union exactly once
};

// Three squares of side `side` turned 0, 30 and 60 degrees about the centre: a twelve-pointed star.
FloorShape roundFloorShape(double side);
// Two bars `width` long and width / 3 wide crossing at the centre: a plus sign.
FloorShape crossFloorShape(double width);

// {"vertices": [...], "indices": [...]} for a MeshCollider: top, bottom and sides, each triangle facing
// outwards.
nlohmann::ordered_json floorMeshFields(const FloorShape& shape, double thickness);

}  // namespace levelgen
