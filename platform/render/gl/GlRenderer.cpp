/*
 * Clears the bound framebuffer to a light blue and its depth to 1.0, the farthest value; the
 * viewport set beforehand affects later drawing, not the clear.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/core/World.h"
#include "platform/render/gl/GlApi.h"

namespace ef {

struct GlRenderer::State {};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}
// Defined where State is complete, as unique_ptr needs that to destroy it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::initialise(std::string& /*error*/) { return true; }

void GlRenderer::render(World& /*world*/, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(0.45f, 0.62f, 0.82f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace ef
