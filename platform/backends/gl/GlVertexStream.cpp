/*
 * Uploads the given vertices into a single buffer and draws them at once, making the GL objects on
 * the first non-empty draw, when a context must be current.
 */
#include "platform/backends/gl/GlVertexStream.h"

#include "platform/backends/gl/GlMeshCache.h"

namespace ef {

static_assert(sizeof(SceneVertex) == kFloatsPerVertex * sizeof(float),
              "streamed vertices are laid out as meshes");

GlVertexStream::~GlVertexStream() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlVertexStream::draw(GLenum primitive, const std::vector<SceneVertex>& vertices) {
    if (vertices.empty()) return;
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        // The layout is recorded in the bound vertex array and refers to the bound buffer, so both
        // must be bound first.
        describeVertexLayout();
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace ef
