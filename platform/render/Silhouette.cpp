/*
 * Registers with the world's RenderScene while enabled, and gathers the renderers below its entity
 * afresh on each request, so children added or switched off later are taken into account.
 */
#include "platform/render/Silhouette.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Renderer.h"

namespace ef {

void Silhouette::describe(TypeBuilder<Silhouette>& type) {
    type.name("Silhouette");
    type.field("colour", &Silhouette::colour);
}

void Silhouette::collectRenderers(std::vector<Renderer*>& out) const {
    std::vector<Renderer*> found;
    entity().getComponentsInChildren(found);
    for (Renderer* renderer : found) {
        // Appends without clearing `out`, so a caller can gather several silhouettes into one
        // list.
        if (renderer->isActiveAndEnabled()) out.push_back(renderer);
    }
}

float Silhouette::lowestShown() const {
    return transform().position().y;
}

void Silhouette::onEnable() {
    world().module<RenderScene>().add(*this);
}

void Silhouette::onDisable() {
    // Looks the scene up without assuming that it exists; with none there is nothing to leave.
    if (RenderScene* scene = world().findModule<RenderScene>()) scene->remove(*this);
}

}  // namespace ef
