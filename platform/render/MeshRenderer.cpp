/*
 * Looks up the entity's MeshFilter on each call instead of keeping a pointer, so a filter added or
 * removed later is noticed.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Entity.h"
#include "platform/render/MeshFilter.h"

namespace ef {

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) {
    type.name("MeshRenderer");
    describeRenderer(type);
}

const Mesh* MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = entity().getComponent<MeshFilter>();
    return filter ? filter->sharedMesh().get() : nullptr;
}

}  // namespace ef
