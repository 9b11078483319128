#pragma once
// Draws a world with OpenGL 3.3 core into the bound framebuffer: first what every live camera with a
// target texture sees into that texture, then every active renderer seen from the main camera (moved by
// its CameraShake, if any) with its material, lit by the scene's light with blob shadows under each
// object, over the scene's backdrop; then the live particles, the camera's screen flash, the interface
// canvas and the immediate-mode draw list. GPU copies of meshes and textures are cached
// by identity and version, so the world needs to know nothing of them.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace ef {

class World;

// A line in the world drawn over the scene (physics rays and the like).
struct WorldLine {
    Vec3 from{0.0f};  // metres
    Vec3 to{0.0f};
    Vec4 colour{1.0f};  // components 0..1
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; needs a current context. Text is drawn in the faces of the world's FontLibrary.
    Result<> initialise();
    // Draws one frame of `world` into the bound framebuffer of `width` × `height` pixels.
    void render(World& world, int width, int height);
    // Lines drawn with the scene of the following frames, until replaced.
    void setWorldLines(std::vector<WorldLine> lines);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ef
