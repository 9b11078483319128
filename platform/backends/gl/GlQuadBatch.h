#pragma once
// Screen-space quads in pixels (origin bottom-left), batched by texture and drawn with the interface
// program: the canvas and the immediate-mode draw list.

#include <array>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/core/Math.h"
#include "platform/ui/InterfaceDrawList.h"

namespace ef {

class GlProgram;

class GlQuadBatch {
public:
    GlQuadBatch() = default;
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    // Starts a pass over a `width` × `height` pixel screen.
    void begin(GlProgram& program, int width, int height);
    // A quad with corners in order around it (either winding) and their texture coordinates.
    void quad(GLuint texture, bool alphaOnly, const std::array<Vec2, 4>& corners,
              const std::array<Vec2, 4>& uvs, Vec4 colour);
    // Triangles, three vertices each.
    void triangles(GLuint texture, const std::vector<InterfaceVertex>& vertices);
    // Draws what is queued.
    void flush();

private:
    void use(GLuint texture, bool alphaOnly);

    GlProgram* program_ = nullptr;
    GLuint locatedProgram_ = 0;  // the program whose uniform locations these are
    GLint screenAt_ = -1;
    GLint textureAt_ = -1;
    GLint alphaOnlyAt_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint texture_ = 0;
    bool alphaOnly_ = false;
    std::vector<InterfaceVertex> vertices_;
};

}  // namespace ef
