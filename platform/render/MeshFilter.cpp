/*
 * Hands out an entity's own mesh, copying the shared one only when asked.
 */
#include "platform/render/MeshFilter.h"

namespace ef {

void MeshFilter::describe(TypeBuilder<MeshFilter>& type) {
    type.name("MeshFilter");
    type.field("mesh", &MeshFilter::sharedMesh_);
}

Mesh* MeshFilter::mesh() {
    if (!sharedMesh_) return nullptr;
    // Also true after setSharedMesh() points at another mesh, which then gets a fresh copy.
    if (instance_ != sharedMesh_) {
        instance_ = std::make_shared<Mesh>(*sharedMesh_);
        sharedMesh_ = instance_;
    }
    return instance_.get();
}

}  // namespace ef
