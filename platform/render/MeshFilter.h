#pragma once
// MeshFilter: the mesh that a mesh renderer on the same entity draws. Holds the shared mesh (common to every
// copy of a template) and, once asked for, the entity's own copy of it.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace ef {

class MeshFilter : public ComponentOf<MeshFilter> {
public:
    static void describe(TypeBuilder<MeshFilter>& type);

    // The shared mesh, or this entity's copy once mesh() has made one.
    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    // Points at another shared mesh; the next mesh() copies that one.
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { sharedMesh_ = std::move(mesh); }
    // This entity's own copy: made from the shared mesh on the first call, then kept; later calls return
    // the same copy. Null when there is no mesh.
    Mesh* mesh();
    // Whether mesh() has made the copy that is now in use.
    bool hasInstanceMesh() const { return instance_ != nullptr && instance_ == sharedMesh_; }

private:
    std::shared_ptr<Mesh> sharedMesh_;
    std::shared_ptr<Mesh> instance_;  // the copy made by mesh(), while it is the mesh in use
};

}  // namespace ef
