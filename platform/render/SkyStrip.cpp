/*
 * Builds the sky by sending points of the far plane back through the inverse camera matrix and
 * asking the backdrop for the colour along each ray from the eye.
 */
#include "platform/render/SkyStrip.h"

#include "platform/render/Backdrop.h"

namespace ef {

std::vector<SceneVertex> skyStrip(const Backdrop& backdrop, const Mat4& viewProjection, Vec3 eye) {
    const Mat4 toWorld = glm::inverse(viewProjection);
    std::vector<SceneVertex> strip;
    // Both end rows count: 24 bands need 25 rows, so 50 vertices.
    strip.reserve(static_cast<std::size_t>(kSkyStripRows + 1) * 2);
    for (int row = 0; row <= kSkyStripRows; ++row) {
        const float y = -1.0f + 2.0f * static_cast<float>(row) / static_cast<float>(kSkyStripRows);
        for (const float x : {-1.0f, 1.0f}) {
            const Vec4 far = toWorld * Vec4(x, y, 1.0f, 1.0f);
            // The division by w undoes the perspective before the eye is subtracted.
            const Vec4 colour = backdrop.colourAlong(Vec3(far) / far.w - eye);
            strip.push_back(
                {Vec3(x, y, 1.0f), Vec3(0.0f, 0.0f, -1.0f), Vec2(0.0f), Vec4(Vec3(colour), 1.0f)});
        }
    }
    return strip;
}

}  // namespace ef
