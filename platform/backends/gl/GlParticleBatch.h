#pragma once
// Draws the particle system's live particles as camera-facing quads, alpha-blended: one vertex buffer
// filled per frame, one draw call per texture, depth-tested against the scene but not writing depth.

#include <cstdint>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/core/Math.h"

namespace ef {

class GlProgram;
class GlTextureCache;
class ParticleSystem;

class GlParticleBatch {
public:
    GlParticleBatch() = default;
    ~GlParticleBatch();
    GlParticleBatch(const GlParticleBatch&) = delete;
    GlParticleBatch& operator=(const GlParticleBatch&) = delete;

    // With the particle program (`scene`) in use, its view-projection set and alpha blending on;
    // `cameraRotation` turns the quads to face the eye. Leaves depth writes on.
    void draw(const ParticleSystem& system, Quat cameraRotation, GlProgram& scene, GlTextureCache& textures,
              std::uint64_t frame);

private:
    struct Batch {
        GLuint texture = 0;
        std::vector<float> vertices;  // kFloatsPerVertex per vertex, six vertices per particle
    };
    Batch& batchFor(GLuint texture);

    std::vector<Batch> batches_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace ef
