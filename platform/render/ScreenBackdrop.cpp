#include "platform/render/ScreenBackdrop.h"

#include <algorithm>
#include <array>

#include "platform/core/FloatMath.h"
#include "platform/render/Backdrop.h"

namespace ef {

namespace {

constexpr int kSkyRows = 24;  // bands of the gradient, bottom to top
constexpr float kTwoPi = 6.2831853f;
constexpr int kLightSegments = 32;   // triangles around a light
constexpr float kLightAlpha = 0.6f;  // at a light's centre; it fades to nothing at its rim

// Where the lights lie: centres in fractions of the screen from its bottom-left corner, radii in
// fractions of its shorter side. Spread so that every part of the screen has some, around where panels
// usually stand.
struct Light {
    float x, y, radius;
};
constexpr std::array<Light, 10> kLights = {{{0.12f, 0.88f, 0.22f},
                                            {0.78f, 0.93f, 0.16f},
                                            {0.92f, 0.62f, 0.26f},
                                            {0.30f, 0.70f, 0.12f},
                                            {0.06f, 0.40f, 0.18f},
                                            {0.62f, 0.46f, 0.10f},
                                            {0.85f, 0.22f, 0.20f},
                                            {0.22f, 0.12f, 0.24f},
                                            {0.50f, 0.05f, 0.14f},
                                            {0.45f, 0.96f, 0.09f}}};

SceneVertex at(Vec2 clip, Vec4 colour) {
    return {Vec3(clip, 0.0f), Vec3(0.0f, 0.0f, -1.0f), Vec2(0.0f), colour};
}

// The same curve as the sky a camera sees, with the screen's height standing for the elevation.
Vec4 skyAt(const BackdropLook& look, float height) {
    return Vec4(Vec3(look.horizon + (look.zenith - look.horizon) * (height * height)), 1.0f);
}

void addSky(const BackdropLook& look, std::vector<SceneVertex>& out) {
    for (int row = 0; row < kSkyRows; ++row) {
        const float low = static_cast<float>(row) / kSkyRows, high = static_cast<float>(row + 1) / kSkyRows;
        const float y0 = low * 2.0f - 1.0f, y1 = high * 2.0f - 1.0f;
        const Vec4 c0 = skyAt(look, low), c1 = skyAt(look, high);
        for (const auto& [p, c] :
             {std::pair{Vec2(-1, y0), c0}, std::pair{Vec2(1, y0), c0}, std::pair{Vec2(1, y1), c1},
              std::pair{Vec2(-1, y0), c0}, std::pair{Vec2(1, y1), c1}, std::pair{Vec2(-1, y1), c1}})
            out.push_back(at(p, c));
    }
}

void addLight(const Light& light, Vec4 colour, Vec2 screen, std::vector<SceneVertex>& out) {
    const float pixels = light.radius * std::min(screen.x, screen.y);
    const Vec2 reach(2.0f * pixels / screen.x, 2.0f * pixels / screen.y);  // clip units across and up
    const Vec2 centre(light.x * 2.0f - 1.0f, light.y * 2.0f - 1.0f);
    const Vec4 inner(Vec3(colour), kLightAlpha), rim(Vec3(colour), 0.0f);
    for (int i = 0; i < kLightSegments; ++i) {
        const float a0 = kTwoPi * static_cast<float>(i) / kLightSegments;
        const float a1 = kTwoPi * static_cast<float>(i + 1) / kLightSegments;
        out.push_back(at(centre, inner));
        out.push_back(at(centre + reach * Vec2(math::cos(a0), math::sin(a0)), rim));
        out.push_back(at(centre + reach * Vec2(math::cos(a1), math::sin(a1)), rim));
    }
}

}  // namespace

std::vector<SceneVertex> screenBackdrop(const BackdropLook& look, Vec2 screen) {
    std::vector<SceneVertex> out;
    addSky(look, out);
    if (look.accents.empty() || !(screen.x > 0.0f && screen.y > 0.0f)) return out;
    for (std::size_t i = 0; i < kLights.size(); ++i)
        addLight(kLights[i], look.accents[i % look.accents.size()], screen, out);
    return out;
}

}  // namespace ef
