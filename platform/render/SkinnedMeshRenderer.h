#pragma once
// SkinnedMeshRenderer: draws a character's body mesh, which it holds itself. Skinning (bones) belongs to
// the backend; the model here is the mesh, its materials and its bounds.

#include <memory>

#include "platform/render/Renderer.h"

namespace ef {

class SkinnedMeshRenderer : public Renderer {
public:
    static void describe(TypeBuilder<SkinnedMeshRenderer>& type);
    const ComponentType& type() const override { return ComponentType::of<SkinnedMeshRenderer>(); }

    std::shared_ptr<Mesh> sharedMesh;  // the body mesh, shared by every copy of a template

    const Mesh* drawnMesh() const override { return sharedMesh.get(); }
};

}  // namespace ef
