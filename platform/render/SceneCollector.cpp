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
#include "platform/render/ScreenBackdrop.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/Silhouette.h"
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
    const Mat4 model = renderer.transform().localToWorldMatrix();
    return MeshDraw{renderer.drawnMesh(),
                    material.get(),
                    material ? surfaceOf(*material) : SurfaceKind::Standard,
                    model,
                    material && material->twoSided,
                    glm::determinant(glm::mat3(model)) < 0.0f};
}

bool translucent(const Renderer& renderer) {
    const auto material = renderer.sharedMaterial();
    return material && material->colour.w < kOpaqueAlpha;
}

bool floorLike(const Renderer& renderer) {
    const auto material = renderer.sharedMaterial();
    return material && surfaceOf(*material) == SurfaceKind::WorldTiled;
}

// The entity at the top of the model `renderer` is part of: the highest of its entity and the ancestors
// above it that each carry a renderer (a body with its head, hair and props).
const Entity& modelOf(const Renderer& renderer) {
    const Entity* top = &renderer.entity();
    while (top->parent() && top->parent()->getComponent<Renderer>()) top = top->parent();
    return *top;
}

// The live renderers that `camera` can see, in the order they became live.
std::vector<Renderer*> visibleTo(const RenderScene& scene, const Camera& camera) {
    const auto planes = camera.frustumPlanes();
    std::vector<Renderer*> visible;
    for (const Ref<Renderer>& ref : scene.renderers()) {
        Renderer* renderer = ref.get();
        if (!renderer || !renderer->isActiveAndEnabled() || !renderer->drawnMesh()) continue;
        if (Camera::testBoxAgainstPlanes(planes, renderer->worldBounds())) visible.push_back(renderer);
    }
    return visible;
}

// `visible` in drawing order: opaque renderers near to far from `eye` with the floors last (also near to
// far) and those in `kept` (which silhouettes keep in sight) after them, then the translucent ones far to
// near. Opaque renderers are ordered by where their model is, and
// the parts of one model keep the order in which they became live: where two parts meet in one surface,
// the same part wins the tie wherever the eye is, so their seam does not flicker as it moves.
std::vector<Renderer*> inDrawingOrder(const std::vector<Renderer*>& visible,
                                      const std::vector<Renderer*>& kept, Vec3 eye) {
    struct Seen {
        Renderer* renderer;
        bool translucent;
        bool kept;
        bool floor;
        float distance;  // metres from the eye to its model (for translucent ones, to its bounds)
    };
    std::vector<Seen> seen;
    seen.reserve(visible.size());
    for (Renderer* renderer : visible) {
        const bool clear = translucent(*renderer);
        const Vec3 at = clear ? renderer->worldBounds().center : modelOf(*renderer).transform().position();
        const bool silhouetted = std::find(kept.begin(), kept.end(), renderer) != kept.end();
        seen.push_back({renderer, clear, silhouetted, floorLike(*renderer), glm::length(at - eye)});
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) {
        if (a.translucent != b.translucent) return b.translucent;
        if (a.translucent) return a.distance > b.distance;
        if (a.kept != b.kept) return b.kept;
        if (a.floor != b.floor) return b.floor;
        return a.distance < b.distance;
    });
    std::vector<Renderer*> ordered;
    ordered.reserve(seen.size());
    for (const Seen& s : seen) ordered.push_back(s.renderer);
    return ordered;
}

// A soft disc under every object of a character's size, at its lowest point: enough to place things on
// the ground without a shadow map. They blend in the order the objects became live, so that where two
// overlap the picture is the same from wherever it is seen.
std::vector<Mat4> blobShadowsUnder(const std::vector<Renderer*>& renderers) {
    std::vector<Mat4> shadows;
    for (const Renderer* renderer : renderers) {
        if (!renderer->castsShadow) continue;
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

// The renderers the live silhouettes keep in sight.
std::vector<Renderer*> keptInSight(const RenderScene& scene) {
    std::vector<Renderer*> kept;
    for (const Ref<Silhouette>& silhouette : scene.silhouettes()) {
        if (silhouette && silhouette->isActiveAndEnabled()) silhouette->collectRenderers(kept);
    }
    return kept;
}

// The whole pixels of `viewport` that `renderers` can cover: their boxes' corners projected, or the whole
// viewport when a box reaches behind the eye.
Rect areaCovered(const std::vector<Renderer*>& renderers, const Mat4& viewProjection, const Rect& viewport) {
    Vec2 low(1.0f), high(-1.0f);
    for (const Renderer* renderer : renderers) {
        const Bounds b = renderer->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                         corner & 4 ? b.max().z : b.min().z);
            const Vec4 clip = viewProjection * Vec4(p, 1.0f);
            if (clip.w <= 1e-4f) return viewport;
            low = glm::min(low, Vec2(clip) / clip.w);
            high = glm::max(high, Vec2(clip) / clip.w);
        }
    }
    low = glm::clamp(low, Vec2(-1.0f), Vec2(1.0f));
    high = glm::clamp(high, Vec2(-1.0f), Vec2(1.0f));
    const Vec2 from = glm::floor(viewport.min() + (low + 1.0f) * 0.5f * viewport.size());
    const Vec2 to = glm::ceil(viewport.min() + (high + 1.0f) * 0.5f * viewport.size());
    return Rect::fromMinMax(from, glm::max(from, to));
}

// Each live silhouette with those of its renderers that are among `shown` (the opaque ones in view).
std::vector<SilhouetteDraw> silhouettesOf(const RenderScene& scene, const std::vector<const Renderer*>& shown,
                                          const CameraPass& pass) {
    std::vector<SilhouetteDraw> silhouettes;
    for (const Ref<Silhouette>& silhouette : scene.silhouettes()) {
        if (!silhouette || !silhouette->isActiveAndEnabled()) continue;
        std::vector<Renderer*> own;
        silhouette->collectRenderers(own);
        std::erase_if(
            own, [&shown](Renderer* r) { return std::find(shown.begin(), shown.end(), r) == shown.end(); });
        if (own.empty()) continue;
        SilhouetteDraw draw{silhouette->colour,
                            silhouette->lowestShown(),
                            areaCovered(own, pass.viewProjection, pass.viewport),
                            {}};
        for (const Renderer* renderer : own) draw.parts.push_back(drawOf(*renderer));
        silhouettes.push_back(std::move(draw));
    }
    return silhouettes;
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

    const std::vector<Renderer*> visible = visibleTo(scene, camera);
    const std::vector<Renderer*> kept = keptInSight(scene);
    std::vector<const Renderer*> silhouetted;
    for (const Renderer* renderer : inDrawingOrder(visible, kept, pass.eye)) {
        if (translucent(*renderer)) {
            pass.translucent.push_back(drawOf(*renderer));
        } else if (std::find(kept.begin(), kept.end(), renderer) != kept.end()) {
            pass.silhouetted.push_back(drawOf(*renderer));
            silhouetted.push_back(renderer);
        } else {
            pass.opaque.push_back(drawOf(*renderer));
        }
    }
    pass.silhouettes = silhouettesOf(scene, silhouetted, pass);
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
    if (!scene) {
        list.screenBackdrop = screenBackdrop(BackdropLook{}, world.input().screenSize());
        return list;
    }
    // Cameras with a target texture draw first, so that what they drew shows in this frame's images.
    for (const Camera* camera : scene->camerasInDrawOrder()) {
        if (!camera->isActiveAndEnabled() || !camera->targetTexture || !drawsSomething(*camera)) continue;
        list.passes.push_back(passOf(world, *camera, false));
    }
    if (const Camera* main = Camera::main(world); main && drawsSomething(*main)) {
        list.passes.push_back(passOf(world, *main, true));
    } else {
        list.screenBackdrop = screenBackdrop(scene->lastBackdropLook(), world.input().screenSize());
    }
    if (const ScreenFlash* flash = ScreenFlash::ofMainCamera(world); flash && flash->opacity() > 0.0f) {
        list.flash = Vec4(Vec3(flash->colour), flash->opacity());
    }
    return list;
}

}  // namespace ef
