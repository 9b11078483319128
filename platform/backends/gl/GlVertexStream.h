#pragma once
// Geometry uploaded anew each time it is drawn (the sky strip, particles, lines): one vertex buffer laid
// out like the meshes' (describeVertexLayout), refilled per draw.

#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/render/SceneDrawList.h"

namespace ef {

class GlVertexStream {
public:
    GlVertexStream() = default;
    ~GlVertexStream();
    GlVertexStream(const GlVertexStream&) = delete;
    GlVertexStream& operator=(const GlVertexStream&) = delete;

    // Draws `vertices` as `primitive` (GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_LINES) with the program in use.
    void draw(GLenum primitive, const std::vector<SceneVertex>& vertices);

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace ef
