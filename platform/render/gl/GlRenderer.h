#pragma once
// Draws a world with OpenGL 3.3 core into the bound framebuffer: every active renderer seen from the
// main camera with its material, lit by one directional light with blob shadows under each object, then
// the interface canvas, then the immediate-mode draw list. GPU copies of meshes and textures are cached
// by identity and version, so the world needs to know nothing of them.

#include <memory>
#include <string>

namespace ef {

class World;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders and loads the font; needs a current context. False with `error` on failure.
    bool initialise(std::string& error);
    // Draws one frame of `world` into the bound framebuffer of `width` × `height` pixels.
    void render(World& world, int width, int height);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ef
