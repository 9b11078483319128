#include "platform/render/SceneCollector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleBillboards.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLight.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/SkyStrip.h"

namespace ef {

namespace {

constexpr float kShadowLift = 0.02f;          // metres above the object's lowest point
constexpr float kFlatRatio = 0.15f;           // objects flatter than this (height / width) cast no blob
constexpr float kLargestShadowCaster = 6.0f;  // metres across; bigger things are scenery, not actors
constexpr float kShadowSpread = 1.2f;         // a blob's width over the width of what casts it
constexpr float kOpaqueAlpha = 0.999f;        // a first material this opaque or more is drawn opaque

SceneLighting lightingOf(const SceneLight* light) {
    SceneLighting lighting;
    lighting.towardsLight = light ? light->towardsLight() : SceneLight::towards(kDaylightDirection);
    lighting.sun = Vec3(light ? light->colour : kDaylightSun);
    lighting.skyFill = Vec3(light ? light->skyAmbient : kDaylightSky);
    lighting.groundFill = Vec3(light ? light->groundAmbient : kDaylightGround);
    return lighting;
}

MeshDraw drawOf(const Renderer& renderer) {
    const auto material = renderer.sharedMaterial();
    return MeshDraw{renderer.drawnMesh(), material.get(),
                    material ? surfaceOf(*material) : SurfaceKind::Standard,
                    renderer.transform().localToWorldMatrix()};
}

bool translucent(const Renderer& renderer) {
    const auto material = renderer.sharedMaterial();
    return material && material->colour.w < kOpaqueAlpha;
}

bool floorLike(const Renderer& renderer) {
    const auto material = renderer.sharedMaterial();
    return material && surfaceOf(*material) == SurfaceKind::WorldTiled;
}

// The live renderers that `camera` can see, opaque ones first (floors last among them), then the
// translucent ones far to near from `eye`.
std::vector<Renderer*> visibleInDrawingOrder(const RenderScene& scene, const Camera& camera, Vec3 eye) {
    const auto planes = camera.frustumPlanes();
    std::vector<Renderer*> visible;
    for (const Ref<Renderer>& ref : scene.renderers()) {
        Renderer* renderer = ref.get();
        if (!renderer || !renderer->isActiveAndEnabled() || !renderer->drawnMesh()) continue;
        if (!Camera::testBoxAgainstPlanes(planes, renderer->worldBounds())) continue;
        visible.push_back(renderer);
    }
    const auto firstTranslucent =
        std::stable_partition(visible.begin(), visible.end(), [](Renderer* r) { return !translucent(*r); });
    std::stable_partition(visible.begin(), firstTranslucent, [](Renderer* r) { return !floorLike(*r); });
    // Distances measured once each, not in every comparison.
    std::vector<std::pair<float, Renderer*>> byDistance;
    for (auto it = firstTranslucent; it != visible.end(); ++it) {
        byDistance.emplace_back(glm::length((*it)->worldBounds().center - eye), *it);
    }
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::transform(byDistance.begin(), byDistance.end(), firstTranslucent,
                   [](const auto& entry) { return entry.second; });
    return visible;
}

// A soft disc under every object of a character's size, at its lowest point: enough to place things on
// the ground without a shadow map.
std::vector<Mat4> blobShadowsUnder(const std::vector<Renderer*>& renderers) {
    std::vector<Mat4> shadows;
    for (const Renderer* renderer : renderers) {
        const Bounds b = renderer->worldBounds();
        const float across = 2.0f * std::max(b.extents.x, b.extents.z);
        if (across <= 0.0f || across > kLargestShadowCaster || 2.0f * b.extents.y < kFlatRatio * across)
            continue;
        const Vec3 foot{b.center.x, b.min().y + kShadowLift, b.center.z};
        const float spread = across * kShadowSpread;
        shadows.push_back(glm::scale(glm::translate(Mat4(1.0f), foot), Vec3(spread, 1.0f, spread)));
    }
    return shadows;
}

// What `camera` draws into its target texture, or onto the screen when `toScreen`.
CameraPass passOf(World& world, const Camera& camera, bool toScreen) {
    CameraPass pass;
    pass.target = toScreen ? nullptr : camera.targetTexture;
    pass.viewport = camera.pixelRect();
    const RenderScene& scene = world.module<RenderScene>();
    // A camera drawing into a texture shows its subject on its own background, not the arena's sky.
    const Backdrop* backdrop = toScreen ? scene.backdrop() : nullptr;
    pass.clearColour = backdrop ? backdrop->horizonColour : camera.backgroundColour;
    // A shake moves the eye in camera space, for the picture only.
    const CameraShake* shake = camera.entity().getComponent<CameraShake>();
    const Vec3 shakeOffset = shake ? shake->offset() : Vec3(0.0f);
    const Mat4 view = glm::translate(Mat4(1.0f), -shakeOffset) * camera.viewMatrix();
    pass.viewProjection = camera.projectionMatrix() * view;
    const Transform& pose = camera.transform();
    pass.eye = pose.position() + pose.rotation() * shakeOffset;
    pass.light = lightingOf(scene.light());
    if (backdrop) pass.sky = skyStrip(*backdrop, pass.viewProjection, pass.eye);

    const std::vector<Renderer*> visible = visibleInDrawingOrder(scene, camera, pass.eye);
    for (const Renderer* renderer : visible) {
        (translucent(*renderer) ? pass.translucent : pass.opaque).push_back(drawOf(*renderer));
    }
    pass.blobShadows = blobShadowsUnder(visible);
    if (const ParticleSystem* particles = world.findModule<ParticleSystem>())
        appendParticleBillboards(*particles, pose.rotation(), pass.particles);
    return pass;
}

bool drawsSomething(const Camera& camera) {
    const Rect pixels = camera.pixelRect();
    return static_cast<int>(pixels.width) > 0 && static_cast<int>(pixels.height) > 0;
}

}  // namespace

SceneDrawList collectScene(World& world) {
    SceneDrawList list;
    list.screenColour = kNoCameraColour;
    const RenderScene* scene = world.findModule<RenderScene>();
    if (!scene) return list;
    // Cameras with a target texture draw first, so that what they drew shows in this frame's images.
    for (const Camera* camera : scene->camerasInDrawOrder()) {
        if (!camera->isActiveAndEnabled() || !camera->targetTexture || !drawsSomething(*camera)) continue;
        list.passes.push_back(passOf(world, *camera, false));
    }
    if (const Camera* main = Camera::main(world); main && drawsSomething(*main)) {
        list.passes.push_back(passOf(world, *main, true));
    }
    if (const ScreenFlash* flash = ScreenFlash::ofMainCamera(world); flash && flash->opacity() > 0.0f) {
        list.flash = Vec4(Vec3(flash->colour), flash->opacity());
    }
    return list;
}

}  // namespace ef
