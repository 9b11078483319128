#include "platform/render/Renderer.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace ef {

Bounds Renderer::worldBounds() const {
    const Mesh* mesh = drawnMesh();
    const Transform& t = entity().transform();
    if (!mesh) return Bounds(t.position(), Vec3(0.0f));
    return mesh->bounds().transformed(t.localToWorldMatrix());
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

Material* Renderer::materialAt(std::size_t slot) {
    if (slot >= materials_.size() || !materials_[slot]) return nullptr;
    if (instances_.size() < materials_.size()) instances_.resize(materials_.size());
    // A slot holds its own copy while the material in it is the one this call made; a material set
    // since then is shared again and is copied anew.
    if (instances_[slot] != materials_[slot]) {
        instances_[slot] = std::make_shared<Material>(*materials_[slot]);
        materials_[slot] = instances_[slot];
    }
    return instances_[slot].get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> result;
    for (std::size_t i = 0; i < materials_.size(); ++i) result.push_back(materialAt(i));
    return result;
}

void Renderer::onEnable() {
    world().module<RenderScene>().add(*this);
}

void Renderer::onDisable() {
    if (RenderScene* scene = world().findModule<RenderScene>()) scene->remove(*this);
}

}  // namespace ef
