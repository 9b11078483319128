#pragma once
// A triangle mesh: vertex positions with optional normals, texture coordinates and colours (each either
// empty or one entry per vertex), and indices, three per triangle. Built-in shapes are centred on the
// origin. Triangles wind so that cross(b − a, c − a) points out of the surface, along the normals.
//
// Meshes are shared through std::shared_ptr; a mesh filter hands out a per-instance copy on request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

namespace ef {

class Mesh {
public:
    std::string name;  // for messages and the renderer's cache

    const std::vector<Vec3>& positions() const { return positions_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    // Per-vertex colours, components 0..1; empty when the mesh has none.
    const std::vector<Vec4>& colours() const { return colours_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    // Replaces the positions and recomputes the bounds. Attributes of another length are cleared.
    void setPositions(std::vector<Vec3> positions);
    // Attributes must be empty or hold one entry per vertex; otherwise they are refused with an error in
    // the log (naming the mesh) and false.
    bool setNormals(std::vector<Vec3> normals);
    bool setUvs(std::vector<Vec2> uvs);
    bool setColours(std::vector<Vec4> colours);
    // Indices must come in threes and name existing vertices; otherwise refused as above.
    bool setIndices(std::vector<std::uint32_t> indices);
    // A number that changes whenever any data changes (lets the backend know when to re-upload).
    std::uint64_t version() const { return version_; }

    // The box around the positions, in mesh space; a zero box at the origin for an empty mesh.
    const Bounds& bounds() const { return bounds_; }

    // ---- built-in shapes ----
    // A box of `size` metres with four vertices per face (flat normals).
    static std::shared_ptr<Mesh> box(Vec3 size = Vec3(1.0f));
    // A sphere of `radius`, with `segments` around y (at least 3) and `rings` from pole to pole (at least 2).
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // A capsule along y: total `height` (at least 2 × radius) with hemispherical caps.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int capRings = 8);
    // A closed cylinder along y of `radius` and `height`.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A flat grid in the x–z plane facing +y: `width` along x, `depth` along z, `cells` squares per side.
    static std::shared_ptr<Mesh> plane(float width = 1.0f, float depth = 1.0f, int cells = 1);
    // A flat band in the x–z plane facing +y, from `innerRadius` to `outerRadius` round the y axis (a shock
    // wave on the ground), in `segments` steps (at least 3).
    static std::shared_ptr<Mesh> ring(float innerRadius = 0.4f, float outerRadius = 0.5f, int segments = 48);
    // A tube of radius `tube` circling the y axis at `radius`, over `sweepDegrees` from +x towards +z (360:
    // a closed ring; 180: an arch once stood up; its ends are left open), in `segments` steps along the
    // sweep and `sides` round the tube (at least 3 each).
    static std::shared_ptr<Mesh> torus(float radius = 0.5f, float tube = 0.1f, float sweepDegrees = 360.0f,
                                       int segments = 32, int sides = 12);

private:
    bool acceptLength(std::size_t length, const char* attribute) const;
    void recomputeBounds();

    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Vec4> colours_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t version_ = 0;
};

}  // namespace ef
