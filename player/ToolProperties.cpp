/*
 * Switches a tool between its two looks by swapping the mesh's shared material and turning the
 * fever effect on or off. ChangeMat and ChangeMatReverse mirror each other and remember nothing,
 * so a repeated call just sets the same look again. A missing mesh, material or effect skips only
 * its own part.
 */
#include "player/ToolProperties.h"

#include "platform/render/MeshRenderer.h"
#include "player/TextureAnimation.h"

namespace {

// Material `index` of `mats`, or null when the scene gave fewer.
std::shared_ptr<ef::Material> materialAt(const std::vector<std::shared_ptr<ef::Material>>& mats,
                                         std::size_t index) {
    return index < mats.size() ? mats[index] : nullptr;
}

}  // namespace

void ToolProperties::describe(ef::TypeBuilder<ToolProperties>& t) {
    t.name("ToolProperties");
    t.field("Mats", &ToolProperties::Mats);
    t.field("_mesh", &ToolProperties::_mesh);
    t.field("FevarBarsfx", &ToolProperties::FevarBarsfx);
    t.field("_texAnimation", &ToolProperties::_texAnimation);
    t.operation("ChangeMat", &ToolProperties::ChangeMat);
    t.operation("ChangeMatReverse", &ToolProperties::ChangeMatReverse);
}

void ToolProperties::ChangeMat() {
    if (ef::MeshRenderer* mesh = _mesh.get()) {
        // materialAt returns its own shared pointer, so moving from it leaves the entry in Mats
        // for the next switch.
        if (auto fever = materialAt(Mats, 1)) mesh->setSharedMaterial(std::move(fever));
    }
    if (ef::Entity* effect = FevarBarsfx.get()) effect->setActive(true);
}

void ToolProperties::ChangeMatReverse() {
    if (ef::MeshRenderer* mesh = _mesh.get()) {
        if (auto normal = materialAt(Mats, 0)) mesh->setSharedMaterial(std::move(normal));
    }
    if (ef::Entity* effect = FevarBarsfx.get()) effect->setActive(false);
}
