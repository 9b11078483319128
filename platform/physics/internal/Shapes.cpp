// The Bullet shapes of colliders: convex primitives, triangle meshes and meshes of convex pieces.

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

namespace {

// Builds the primitive for the already scaled sizes. Each radius and half extent is raised to at
// least 1e-4, so a collider scaled to zero still has some volume. A mesh gives null; buildShape
// handles that kind itself.
std::unique_ptr<btCollisionShape> makeConvex(const ColliderShape& geometry) {
    switch (geometry.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(glm::max(geometry.halfExtents, Vec3(1e-4f))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(geometry.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(geometry.radius, 1e-4f);
            // Bullet wants the length between the centres of the two caps, not the full height:
            // height 2 and radius 0.5 give 1. A height below twice the radius gives 0, which
            // leaves a sphere of that radius.
            const float cylinder = std::max(geometry.height - 2.0f * radius, 0.0f);
            if (geometry.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (geometry.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return nullptr;
}

// The centre and half extents of `corners` when they are the eight corners of a box along the axes.
bool axisAlignedBox(const btVector3* corners, int count, btVector3& centre, btVector3& halfExtents) {
    if (count != 8) return false;
    btVector3 low = corners[0], high = corners[0];
    for (int i = 1; i < count; ++i) {
        low.setMin(corners[i]);
        high.setMax(corners[i]);
    }
    int seen = 0;  // one bit per corner of the box, by which side of each axis it is on
    for (int i = 0; i < count; ++i) {
        int corner = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Exact comparison works because `low` and `high` are copied from the corners
            // themselves. A corner high on x and z but low on y gets 1 + 4 = 5 and sets bit 5 of
            // `seen`. A coordinate strictly between the two means this is no such box.
            if (corners[i][axis] == high[axis])
                corner |= 1 << axis;
            else if (corners[i][axis] != low[axis])
                return false;
        }
        seen |= 1 << corner;
    }
    // Eight points with a repeated corner leave a bit clear. So does a flat box: where `low`
    // equals `high`, each corner counts as high and the low side is never seen.
    if (seen != 0xff) return false;
    centre = (low + high) * 0.5f;
    halfExtents = (high - low) * 0.5f;
    return true;
}

}  // namespace

// Rebuilds the shape from the collider's current fields and scale. The scale and geometry are kept
// in the record because checkEdits and reshapeIfChanged compare against them later. A mesh is
// tried as convex pieces first, and as triangles if that fails.
void Simulation::buildShape(ColliderRecord& record) {
    Collider& c = *record.collider;
    record.builtScale = c.transform().lossyScale();
    record.geometry = c.shape(record.builtScale);
    record.shape.reset();  // before the pieces it may hold
    record.meshParts.clear();
    record.meshArray.reset();
    if (record.geometry.kind != ColliderShape::Kind::Mesh) {
        record.shape = makeConvex(record.geometry);
        return;
    }
    const auto& mesh = dynamic_cast<const MeshCollider&>(c);
    if (buildConvexParts(record, mesh)) return;
    // Mesh: copy the triangles with the scale baked in; drop bad indices.
    const std::vector<Vec3>& vertices = mesh.vertices();
    const std::vector<int>& indices = mesh.indices();
    // The triangle array points into these two vectors and the shape points at the array, so they
    // may be refilled only once both are gone, and must stay unchanged while the new shape lives.
    record.meshVertices.clear();
    record.meshIndices.clear();
    for (const Vec3& v : vertices) record.meshVertices.push_back(toBt(v * record.geometry.scale));
    const int count = static_cast<int>(vertices.size());
    bool dropped = false;
    // One or two leftover indices are never read: with 7, the loop takes those at 0 and 3 and
    // stops at 6. The remainder test below reports them.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], d = indices[i + 2];
        if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) {
            dropped = true;
            continue;
        }
        record.meshIndices.insert(record.meshIndices.end(), {a, b, d});
    }
    if (dropped || indices.size() % 3 != 0) {
        log::warning("mesh collider: dropped triangles with indices out of range 0.." +
                         std::to_string(count - 1) + " or an incomplete last triangle",
                     &c.entity());
    }
    if (record.meshIndices.empty()) {
        // Nothing to collide with; an empty shape keeps the record uniform.
        record.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Taking the address of the first vertex needs at least one, which a surviving index proves.
    // The stride is the size of btVector3, which holds a fourth, unused number after x, y and z.
    record.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(record.meshIndices.size() / 3), record.meshIndices.data(),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(record.meshVertices.size()),
        &record.meshVertices[0][0], static_cast<int>(sizeof(btVector3)));
    record.shape = std::make_unique<btBvhTriangleMeshShape>(record.meshArray.get(), true);
}

// Each entry of convexParts() is a number of consecutive vertices: {8, 4} means vertices 0 to 7,
// then 8 to 11. When it returns false the record is untouched, so the caller can go on to the
// triangles.
bool Simulation::buildConvexParts(ColliderRecord& record, const MeshCollider& mesh) {
    const std::vector<int>& parts = mesh.convexParts();
    if (parts.empty()) return false;
    const std::vector<Vec3>& vertices = mesh.vertices();
    std::size_t total = 0;
    bool fits = true;
    for (int count : parts) {
        // Fewer than four corners cannot enclose a volume. A negative count adds 0 to the total,
        // because converting it to an unsigned type would give a huge number.
        fits = fits && count >= 4;
        total += static_cast<std::size_t>(std::max(count, 0));
    }
    // An exact match of the total is what keeps the loop below from reading past the vertices or
    // leaving some out.
    if (!fits || total != vertices.size()) {
        log::warning("mesh collider: convex parts of " + std::to_string(total) + " corners do not fit its " +
                         std::to_string(vertices.size()) +
                         " vertices (or one has fewer than four); colliding with its triangles",
                     &mesh.entity());
        return false;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    std::size_t first = 0;
    std::vector<btVector3> corners;
    for (int count : parts) {
        corners.clear();
        for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
            corners.push_back(toBt(vertices[i] * record.geometry.scale));
        }
        first += static_cast<std::size_t>(count);
        // The corners are the surface: no margin, which would round the floor's top up. A box along the
        // axes is the same solid as the hull of its corners, and cheaper to collide with.
        btVector3 centre, halfExtents;
        if (axisAlignedBox(corners.data(), count, centre, halfExtents)) {
            auto box = std::make_unique<btBoxShape>(halfExtents);
            box->setMargin(0.0f);
            btTransform at = btTransform::getIdentity();
            at.setOrigin(centre);
            compound->addChildShape(at, box.get());
            // The compound stores only a raw pointer to its child, so the record owns it. Moving
            // the unique_ptr leaves the shape at the same address.
            record.meshParts.push_back(std::move(box));
            continue;
        }
        auto hull = std::make_unique<btConvexHullShape>();
        hull->setMargin(0.0f);
        for (const btVector3& corner : corners) hull->addPoint(corner, false);
        // The points were added without updating the bounds, so they are computed once here. This
        // must come before addChildShape, which reads them.
        hull->recalcLocalAabb();
        // The hull's corners are already in the collider's frame, so it needs no offset, unlike
        // the box, which is built around its own centre.
        compound->addChildShape(btTransform::getIdentity(), hull.get());
        record.meshParts.push_back(std::move(hull));
    }
    record.shape = std::move(compound);
    return true;
}

}  // namespace ef::physics_detail
