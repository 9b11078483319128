#pragma once
// Renderer: the base of components that draw a mesh with materials (MeshRenderer, SkinnedMeshRenderer).
// Materials are shared: a renderer copied from a template points at the template's materials. Asking for
// material() gives this renderer its own copy, made once and kept, so changing it touches no other copy.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace ef {

class Renderer : public Component {
public:
    // The mesh drawn, or null.
    virtual const Mesh* drawnMesh() const = 0;
    // The world-space box around the mesh's bounds after the entity's transform; a zero box at the
    // entity's position when there is no mesh.
    Bounds worldBounds() const;

    // ---- materials, one per sub-mesh (the first is "the" material) ----
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        materials_ = std::move(materials);
    }
    // The first shared material, or null.
    std::shared_ptr<Material> sharedMaterial() const {
        return materials_.empty() ? nullptr : materials_.front();
    }
    // Makes `material` the first material (shared: no copy is made).
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of the first material: copied from the shared one on the first call, then
    // kept. Null when the renderer has no material.
    Material* material() { return materialAt(0); }
    // The same for every slot.
    std::vector<Material*> materials();
    Material* materialAt(std::size_t slot);

    // Whether a soft shadow is drawn on the ground under it (where it is the size of a character); off
    // for what hangs in the air, such as a banner.
    bool castsShadow = true;

    // Live renderers register with the render scene (onEnable / onDisable).
    void onEnable() override;
    void onDisable() override;

protected:
    // Field descriptions shared by the renderer types.
    template <class T>
    static void describeRenderer(TypeBuilder<T>& type) {
        type.field("materials", &Renderer::materials_);
        type.field("castsShadow", &Renderer::castsShadow);
    }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::shared_ptr<Material>> instances_;  // per slot: the copy made by materialAt, if any
};

}  // namespace ef
