#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its entity with its materials.

#include "platform/render/Renderer.h"

namespace ef {

class MeshRenderer : public Renderer {
public:
    static void describe(TypeBuilder<MeshRenderer>& type);
    const ComponentType& type() const override { return ComponentType::of<MeshRenderer>(); }

    // The mesh of the entity's MeshFilter (its own copy when one was made), or null.
    const Mesh* drawnMesh() const override;
};

}  // namespace ef
