#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace ef {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshFilter>();
    registry.add<MeshRenderer>();
    registry.add<SkinnedMeshRenderer>();
    registry.add<Camera>();
    // Fields that accept any kind of renderer.
    registry.addReference<Renderer>("Renderer");
}

}  // namespace ef
