/*
 * Tells a component registry about the rendering component types, so that it can work with them by
 * type. Concrete components are added as such, while the shared renderer base is registered only
 * as something a field can refer to.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/CameraShakeSource.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SceneLight.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/ShockRing.h"
#include "platform/render/Silhouette.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace ef {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshFilter>();
    // The renderer base has a pure virtual drawnMesh() and cannot be created itself, so its
    // concrete kinds are added one by one.
    registry.add<MeshRenderer>();
    registry.add<SkinnedMeshRenderer>();
    registry.add<Camera>();
    registry.add<CameraShake>();
    registry.add<CameraShakeSource>();
    registry.add<ScreenFlash>();
    registry.add<ShockRing>();
    registry.add<Backdrop>();
    registry.add<SceneLight>();
    registry.add<Silhouette>();
    registry.add<ParticleEmitter>();
    // Fields that accept any kind of renderer.
    registry.addReference<Renderer>("Renderer");
}

}  // namespace ef
