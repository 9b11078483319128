#pragma once
// A static triangle-mesh collider: world geometry such as arena floors and ramps. It never moves with a
// rigid body (a Rigidbody above it is ignored for it) and always follows its entity's transform.

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace ef {

class MeshCollider : public ColliderOf<MeshCollider> {
public:
    static void describe(TypeBuilder<MeshCollider>& type);

    // Replaces the mesh: `vertices` in local units, `indices` three per triangle into `vertices`.
    // Triangles with an index out of range are dropped with a warning when the mesh is built.
    //
    // `convexParts`, when given, says that the mesh is a solid made of convex pieces: the first
    // convexParts[0] vertices are the corners of the first piece, the next convexParts[1] those of the
    // second, and so on. The simulation then collides with those pieces (each its corners' convex hull)
    // instead of the triangles: cheaper, and without bumps where flat triangles meet. The triangles still
    // describe the surface (navigation meshes, bounds). Parts that do not add up to the vertices, or with
    // fewer than four corners, are ignored with a warning and the triangles used.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices, std::vector<int> convexParts = {});
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<int>& convexParts() const { return convexParts_; }

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;

protected:
    bool canMoveWithRigidbody() const override { return false; }

private:
    std::vector<Vec3> vertices_;    // scene field "vertices"
    std::vector<int> indices_;      // scene field "indices"
    std::vector<int> convexParts_;  // scene field "convexParts"
    std::uint32_t revision_ = 0;    // bumped by setMesh
};

}  // namespace ef
