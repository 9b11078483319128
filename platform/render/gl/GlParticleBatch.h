#pragma once
// Draws the particle system's live particles as camera-facing quads: one vertex buffer filled per frame,
// one draw call per texture and blend mode (covering ones first, then additive ones), depth-tested
// against the scene but not writing depth.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/GlApi.h"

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

    // With the scene program in use and its view-projection set; `cameraRotation` turns the quads to face
    // the eye. Leaves blending at the usual alpha blend and depth writes on.
    void draw(const ParticleSystem& system, Quat cameraRotation, GlProgram& scene, GlTextureCache& textures,
              std::uint64_t frame);

private:
    struct Batch {
        GLuint texture = 0;
        bool additive = false;
        std::vector<float> vertices;  // kFloatsPerVertex per vertex, six vertices per particle
    };
    Batch& batchFor(GLuint texture, bool additive);

    std::vector<Batch> batches_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace ef
