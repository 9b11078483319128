#pragma once
// RenderScene: the world's module that knows what is live to draw: renderers and cameras register when
// they become enabled on an active entity and leave when they stop. The backend reads these lists.

#include <vector>

#include "platform/core/Module.h"
#include "platform/core/Ref.h"

namespace ef {

class Camera;
class Renderer;

class RenderScene : public Module {
public:
    explicit RenderScene(World& world) : Module(world) {}

    // In the order they became live.
    const std::vector<Ref<Renderer>>& renderers() const { return renderers_; }
    const std::vector<Ref<Camera>>& cameras() const { return cameras_; }
    // Cameras in drawing order (increasing depth; ties in the order they became live).
    std::vector<Camera*> camerasInDrawOrder() const;

    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Camera& camera);
    void remove(Camera& camera);

    // Drops entries whose target is gone.
    void onFrameEnd() override;

private:
    std::vector<Ref<Renderer>> renderers_;
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace ef
