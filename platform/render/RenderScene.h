#pragma once
// RenderScene: the world's module that knows what is live to draw: renderers, cameras, backdrops, scene
// lights and silhouettes register when they become enabled on an active entity and leave when they stop. The
// backend reads these lists.

#include <vector>

#include "platform/core/Module.h"
#include "platform/core/Ref.h"
#include "platform/render/Backdrop.h"

namespace ef {

class Backdrop;
class Camera;
class Renderer;
class SceneLight;
class Silhouette;

class RenderScene : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Render;
    explicit RenderScene(World& world) : Module(world) {}

    // In the order they became live.
    const std::vector<Ref<Renderer>>& renderers() const { return renderers_; }
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
    // Cameras in drawing order (increasing depth; ties in the order they became live).
    std::vector<Camera*> camerasInDrawOrder() const;
    // The backdrop and the light in use: the most recently live of each, or null.
    Backdrop* backdrop() const;
    SceneLight* light() const;
    // The look of the backdrop in use, or of the last one that was (kept through scene loads); a plain
    // sky before any backdrop was live.
    BackdropLook lastBackdropLook() const;
    // The silhouettes to show through what hides them, in the order they became live.
    const std::vector<Ref<Silhouette>>& silhouettes() const { return silhouettes_; }

    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Backdrop& backdrop);
    void remove(Backdrop& backdrop);
    void add(SceneLight& light);
    void remove(SceneLight& light);
    void add(Silhouette& silhouette);
    void remove(Silhouette& silhouette);

    // Drops entries whose target is gone.
    void onFrameEnd() override;

private:
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Backdrop>> backdrops_;
    BackdropLook lastLook_;  // of the most recent backdrop to leave
    std::vector<Ref<SceneLight>> lights_;
    std::vector<Ref<Silhouette>> silhouettes_;
};

}  // namespace ef
