/*
 * Turns live particles into world-space triangles on the CPU and draws them grouped by texture.
 * draw works in two passes: it first appends six vertices per particle to the batch of its group's
 * texture, then uploads and draws each batch through one shared buffer. The batches outlive the
 * frame and only their vertices are cleared, so their memory is reused. Particles are not sorted
 * by depth; they blend in batch order, and within a batch in the order of the groups.
 */
#include "platform/backends/gl/GlParticleBatch.h"

#include <cmath>

#include "platform/backends/gl/GlMeshCache.h"
#include "platform/backends/gl/GlProgram.h"
#include "platform/backends/gl/GlTextureCache.h"
#include "platform/render/ParticleSystem.h"

namespace ef {

namespace {

// At 7 radians per second a full turn takes about 0.9 s, and the width, which follows the absolute
// cosine, repeats every 0.45 s.
constexpr float kFlipRate = 7.0f;   // radians per second a fluttering particle turns over
constexpr float kThinnest = 0.15f;  // share of its width a turning particle keeps edge-on
constexpr float kSlowest = 1e-3f;   // metres per second below which a stretched particle stays square

// Particles carry a fixed normal so that their vertices fit the layout describeVertexLayout sets
// up.
void pushVertex(std::vector<float>& out, Vec3 p, Vec2 uv, Vec4 c) {
    const float v[kFloatsPerVertex] = {p.x, p.y, p.z, 0.0f, 0.0f, -1.0f, uv.x, uv.y, c.x, c.y, c.z, c.w};
    out.insert(out.end(), v, v + kFloatsPerVertex);
}

}  // namespace

GlParticleBatch::~GlParticleBatch() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

// The reference holds only until the next call, since a new texture may make batches_ reallocate.
// draw asks again for each group.
GlParticleBatch::Batch& GlParticleBatch::batchFor(GLuint texture) {
    for (Batch& b : batches_) {
        if (b.texture == texture) return b;
    }
    batches_.push_back(Batch{texture, {}});
    return batches_.back();
}

void GlParticleBatch::draw(const ParticleSystem& system, Quat cameraRotation, GlProgram& scene,
                           GlTextureCache& textures, std::uint64_t frame) {
    if (system.liveCount() == 0) return;
    for (Batch& b : batches_) b.vertices.clear();
    const Vec3 right = cameraRotation * kWorldRight;
    const Vec3 up = cameraRotation * kWorldUp;
    const Vec3 forward = cameraRotation * kWorldForward;
    for (const auto& group : system.groups()) {
        if (group->particles.empty()) continue;
        const ParticleLook& look = group->look;
        const GLuint texture = textures.get(look.sprite ? look.sprite->texture() : nullptr, frame);
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        if (look.sprite && look.sprite->texture()) uv = look.sprite->uvRect();
        std::vector<float>& out = batchFor(texture).vertices;
        for (const Particle& p : group->particles) {
            const Vec4 colour = look.colourOf(p);
            const float size = look.sizeOf(p);
            float halfWidth = size * 0.5f, halfLength = size * 0.5f;
            const float angle = glm::radians(p.rotation);
            // The camera's right and up axes turned by the particle's rotation: at 90 degrees
            // across becomes up and along becomes minus right.
            Vec3 across = right * std::cos(angle) + up * std::sin(angle);
            Vec3 along = up * std::cos(angle) - right * std::sin(angle);
            if (look.stretch > 0.0f) {
                // Sparks: drawn long along their motion as the eye sees it.
                const Vec3 seen = p.velocity - forward * glm::dot(p.velocity, forward);
                const float speed = glm::length(seen);
                if (speed > kSlowest) {
                    along = seen / speed;
                    across = glm::cross(forward, along);
                    // With size 0.2, speed 10 and stretch 0.05 the half length grows from 0.1 to
                    // 0.35. The axes taken from the motion replace the particle's own rotation.
                    halfLength += speed * look.stretch * 0.5f;
                }
            }
            if (look.flutter != 0.0f) {
                // flutter acts as a switch here: its amount does not change the rate or the width.
                // The floor keeps the quad from vanishing when it is edge-on.
                halfWidth *= std::max(kThinnest, std::abs(std::cos(p.phase + p.age * kFlipRate)));
            }
            const Vec3 a = across * halfWidth, b = along * halfLength;
            const Vec3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b,
                                     p.position - a + b};
            // Sprite rectangles run from the texture's top-left; textures are uploaded top row first.
            const Vec2 uvs[4] = {Vec2(uv.x, uv.y + uv.height), Vec2(uv.x + uv.width, uv.y + uv.height),
                                 Vec2(uv.x + uv.width, uv.y), Vec2(uv.x, uv.y)};
            // Two triangles that share the diagonal from corner 0 to corner 2.
            for (const int i : {0, 1, 2, 0, 2, 3}) pushVertex(out, corners[i], uvs[i], colour);
        }
    }
    if (!vertexArray_) {
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &buffer_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        describeVertexLayout();
    }
    const Mat4 identity(1.0f);
    const Vec4 white(1.0f);
    // The corners are already in world space, so the model matrix must not move them again.
    glUniformMatrix4fv(scene.uniform("u_model"), 1, GL_FALSE, &identity[0][0]);
    glUniform4fv(scene.uniform("u_colour"), 1, &white[0]);
    // The corners carry the sprite's own texture coordinates: no material offset or scale applies.
    const Vec2 noOffset(0.0f), wholeScale(1.0f);
    glUniform2fv(scene.uniform("u_uvOffset"), 1, &noOffset[0]);
    glUniform2fv(scene.uniform("u_uvScale"), 1, &wholeScale[0]);
    // Without depth writes a particle cannot hide another drawn after it. The mask is turned back
    // on at the end because it also governs clearing the depth buffer.
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    // Binding the vertex array does not restore the GL_ARRAY_BUFFER binding, which glBufferData
    // below writes through.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (const Batch& b : batches_) {
        // A texture used in an earlier frame keeps its batch, which may be empty now.
        if (b.vertices.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(float)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.vertices.size() / kFloatsPerVertex));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace ef
