/*
 * Stores a triangle mesh in local units and describes it to the simulation by scale and revision
 * number, not by its vertices. Bounds are worked out from the vertices on each call.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Entity.h"

namespace ef {

void MeshCollider::describe(TypeBuilder<MeshCollider>& type) {
    type.name("MeshCollider");
    type.field("vertices", &MeshCollider::vertices_);
    type.field("indices", &MeshCollider::indices_);
    type.field("convexParts", &MeshCollider::convexParts_);
    describeCommonFields(type);
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices,
                           std::vector<int> convexParts) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    convexParts_ = std::move(convexParts);
    // The shape carries no vertices, so only a new number makes a replaced mesh compare as
    // different; shapeChanged() reports that there was an edit.
    ++revision_;
    shapeChanged();
}

Aabb MeshCollider::worldBounds() const {
    const Mat4 toWorld = transform().localToWorldMatrix();
    // This box stands only for an empty mesh. The first vertex replaces it, so under an identity
    // transform vertices at x 5 and 7 give 5..7, not 0..7.
    Aabb bounds = Aabb::around(transform().position());
    bool first = true;
    for (const Vec3& v : vertices_) {
        const Vec3 w(toWorld * Vec4(v, 1.0f));
        if (first) bounds = Aabb::around(w);
        bounds.encapsulate(w);
        first = false;
    }
    return bounds;
}

ColliderShape MeshCollider::shape(Vec3 worldScale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.scale = worldScale;
    s.meshRevision = revision_;
    return s;
}

}  // namespace ef
