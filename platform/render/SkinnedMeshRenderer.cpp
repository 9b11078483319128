/*
 * Describes the mesh under the name "mesh", then adds the materials through the Renderer base.
 */
#include "platform/render/SkinnedMeshRenderer.h"

namespace ef {

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.name("SkinnedMeshRenderer");
    type.field("mesh", &SkinnedMeshRenderer::sharedMesh);
    describeRenderer(type);
}

}  // namespace ef
