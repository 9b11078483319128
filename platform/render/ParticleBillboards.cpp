/*
 * Turns live particles into camera-facing quads, six vertices each, sorted into batches by
 * texture. The camera's rotation gives the axes that all quads are built on. Each particle group
 * then picks its batch and texture rectangle once, and its particles add their corners with the
 * colour and size the group's look gives for their age. Nothing is kept between calls, and
 * vertices already in the batches stay.
 */
#include "platform/render/ParticleBillboards.h"

#include <cmath>

#include "platform/core/FloatMath.h"
#include "platform/render/ParticleSystem.h"

namespace ef {

namespace {

constexpr float kFlipRate = 7.0f;   // radians per second a fluttering particle turns over
constexpr float kThinnest = 0.15f;  // share of its width a turning particle keeps edge-on
constexpr float kSlowest = 1e-3f;   // metres per second below which a stretched particle stays square

// Textures are matched by pointer, and null is a key too, shared by the untextured particles. The
// reference holds only until another batch is added, as the vector may then move its elements.
ParticleBatch& batchFor(const std::shared_ptr<Texture>& texture, std::vector<ParticleBatch>& batches) {
    for (ParticleBatch& batch : batches) {
        if (batch.texture == texture) return batch;
    }
    batches.push_back(ParticleBatch{texture, {}});
    return batches.back();
}

}  // namespace

void appendParticleBillboards(const ParticleSystem& system, Quat cameraRotation,
                              std::vector<ParticleBatch>& batches) {
    const Vec3 right = cameraRotation * kWorldRight;
    const Vec3 up = cameraRotation * kWorldUp;
    const Vec3 forward = cameraRotation * kWorldForward;
    for (const auto& group : system.groups()) {
        // Skipped before batchFor(), so a group without particles doesn't create an empty batch.
        if (group->particles.empty()) continue;
        const ParticleLook& look = group->look;
        // A sprite with no texture, or with an empty one, is drawn untextured through the null
        // batch.
        const bool textured = look.sprite && look.sprite->texture() && !look.sprite->texture()->empty();
        Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
        if (look.sprite && look.sprite->texture()) uv = look.sprite->uvRect();
        // Fetched again for each group, because adding a batch can invalidate an earlier
        // reference.
        std::vector<SceneVertex>& out =
            batchFor(textured ? look.sprite->texture() : nullptr, batches).vertices;
        for (const Particle& p : group->particles) {
            const Vec4 colour = look.colourOf(p);
            const float size = look.sizeOf(p);
            float halfWidth = size * 0.5f, halfLength = size * 0.5f;
            float sine = 0.0f, cosine = 0.0f;
            math::sinCos(glm::radians(p.rotation), sine, cosine);
            // The camera's right and up axes turned by the particle's own rotation, so the quad
            // spins within the view plane.
            Vec3 across = right * cosine + up * sine;
            Vec3 along = up * cosine - right * sine;
            if (look.stretch > 0.0f) {
                // Drops the part of the velocity along the view direction. A particle flying
                // straight at the camera has nothing left, fails the speed test, which also guards
                // the division, and keeps its square, rotated shape.
                const Vec3 seen = p.velocity - forward * glm::dot(p.velocity, forward);
                const float speed = glm::length(seen);
                if (speed > kSlowest) {
                    along = seen / speed;
                    across = glm::cross(forward, along);
                    // Lengthens the quad by speed × stretch in all, half at each end. At size 0.2,
                    // speed 10 and stretch 0.05, the half length is 0.1 + 0.25 = 0.35.
                    halfLength += speed * look.stretch * 0.5f;
                }
            }
            if (look.flutter != 0.0f) {
                // The cosine imitates a sheet turning over, and the lower limit stops it vanishing
                // edge-on. The random phase keeps particles from turning in step.
                halfWidth *= std::max(kThinnest, std::abs(math::cos(p.phase + p.age * kFlipRate)));
            }
            const Vec3 a = across * halfWidth, b = along * halfLength;
            const Vec3 corners[4] = {p.position - a - b, p.position + a - b, p.position + a + b,
                                     p.position - a + b};
            // Sprite rectangles run from the texture's top-left, as textures are stored.
            const Vec2 uvs[4] = {Vec2(uv.x, uv.y + uv.height), Vec2(uv.x + uv.width, uv.y + uv.height),
                                 Vec2(uv.x + uv.width, uv.y), Vec2(uv.x, uv.y)};
            // Two triangles sharing the diagonal from corner 0 to corner 2, written out in full as
            // there are no indices.
            for (const int i : {0, 1, 2, 0, 2, 3})
                out.push_back({corners[i], Vec3(0.0f, 0.0f, -1.0f), uvs[i], colour});
        }
    }
}

}  // namespace ef
