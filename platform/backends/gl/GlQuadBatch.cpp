/*
 * Collects interface triangles on the CPU and draws them in as few calls as their order allows.
 * begin selects the program and empties the queue, quad and triangles append to it, and flush
 * draws it. A change of texture or mode flushes by itself, but the last batch waits for the
 * caller's flush. flush does not select the program again, so the one given to begin must stay
 * alive and in use until then.
 */
#include "platform/backends/gl/GlQuadBatch.h"

#include <cstddef>

#include "platform/backends/gl/GlProgram.h"

namespace ef {

GlQuadBatch::~GlQuadBatch() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void GlQuadBatch::begin(GlProgram& program, int width, int height) {
    program_ = &program;
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        const GLsizei stride = sizeof(InterfaceVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              vertexBufferOffset(offsetof(InterfaceVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              vertexBufferOffset(offsetof(InterfaceVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              vertexBufferOffset(offsetof(InterfaceVertex, colour)));
        glBindVertexArray(0);
    }
    program.use();
    // Uniform locations belong to one program, so another program's id makes them be looked up
    // again.
    if (program.id() != locatedProgram_) {  // looked up once per program, not per frame or batch
        locatedProgram_ = program.id();
        screenAt_ = program.uniform("u_screen");
        textureAt_ = program.uniform("u_texture");
        alphaOnlyAt_ = program.uniform("u_alphaOnly");
    }
    glUniform2f(screenAt_, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(textureAt_, 0);
    texture_ = 0;
    // Vertices still queued from an earlier pass are dropped here, not drawn.
    vertices_.clear();
}

void GlQuadBatch::use(GLuint texture, bool alphaOnly) {
    // What is queued must be drawn with the old texture and mode before they change. This keeps
    // the painting order: quads with textures A, A, B, A take three draws, and the last A still
    // covers B.
    if (!vertices_.empty() && (texture != texture_ || alphaOnly != alphaOnly_)) flush();
    texture_ = texture;
    alphaOnly_ = alphaOnly;
}

void GlQuadBatch::quad(GLuint texture, bool alphaOnly, const std::array<Vec2, 4>& c,
                       const std::array<Vec2, 4>& uv, Vec4 colour) {
    use(texture, alphaOnly);
    // Splits the quad along the diagonal from corner 0 to corner 2, which is why the corners must
    // go around it in order.
    for (const int i : {0, 1, 2, 0, 2, 3})
        vertices_.push_back({c[static_cast<std::size_t>(i)], uv[static_cast<std::size_t>(i)], colour});
}

void GlQuadBatch::triangles(GLuint texture, const std::vector<InterfaceVertex>& vertices) {
    use(texture, false);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

void GlQuadBatch::flush() {
    if (vertices_.empty() || !program_) return;
    glUniform1i(alphaOnlyAt_, alphaOnly_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the buffer's whole contents, so each batch starts at vertex 0.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(InterfaceVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

}  // namespace ef
