#pragma once
// Draws a frame's DrawList with OpenGL 3.3 core (or OpenGL ES 3.0 / WebGL 2: the shaders take the
// context's dialect) into the bound framebuffer: first the passes of the cameras with a target texture
// into those textures, then the main camera's pass, each with its meshes lit by the pass's light, its
// sky, blob shadows and particles; then the flash over the picture and the interface over everything.
// It reads nothing but the list; GPU copies of meshes, textures, fonts and text layouts are cached by
// identity and version, and dropped once unused for a while.

#include <memory>
#include <string>

#include "platform/core/Result.h"

namespace ef {

struct DrawList;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders in the dialect of the current context, which it needs. Text is drawn in the faces
    // the draw list names (the world's FontLibrary).
    Result<> initialise();
    // Draws `list` into the bound framebuffer of list.width × list.height pixels.
    void draw(const DrawList& list);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ef
