#include "tools/texgen/ParticleArt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FloatMath.h"

namespace texgen {

namespace {

constexpr int kCells = 4;
constexpr float kCell = static_cast<float>(kParticleCell);
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Alpha falling smoothly from 1 at `inner` to 0 at `outer` (distances in pixels).
float falloff(float d, float inner, float outer) {
    const float t = std::clamp((d - inner) / (outer - inner), 0.0f, 1.0f);
    return 1.0f - t * t * (3.0f - 2.0f * t);
}

Canvas drawAtlas() {
    Canvas canvas(kParticleCell * kCells, kParticleCell);
    const float c = kCell / 2.0f;
    canvas.paint([&](float x, float y) {
        const int cell = std::min(static_cast<int>(x / kCell), kCells - 1);
        const float dx = x - (static_cast<float>(cell) * kCell + c), dy = y - c;
        const float r = ef::math::hypot(dx, dy);
        switch (cell) {
            case 0:
                return withAlpha(kWhite, falloff(r, 2.0f, 15.0f));
            case 1: {
                // Long along y (the direction of motion when drawn stretched), with a white-hot core.
                const float d = ef::math::hypot(dx * 2.6f, dy * 0.9f);
                return withAlpha(kWhite, std::max(falloff(d, 1.0f, 15.0f), 0.0f));
            }
            case 2:
                return Rgba{};  // filled below with an anti-aliased card
            default: {
                // Four points along the axes over a small round glow.
                const float ax = std::abs(dx), ay = std::abs(dy);
                const float star =
                    std::max(falloff(ax * 4.0f + ay, 0.0f, 15.0f), falloff(ay * 4.0f + ax, 0.0f, 15.0f));
                return withAlpha(kWhite, std::max(star, 0.6f * falloff(r, 1.0f, 7.0f)));
            }
        }
    });
    // The confetti card: a rounded rectangle, a little lighter at one end so a turning piece glints.
    const float left = 2.0f * kCell;
    canvas.fill(roundedBox(left + 6.0f, 3.0f, left + 26.0f, 29.0f, 3.0f), [](float, float y) {
        return mix(kWhite, Rgba{0.86f, 0.86f, 0.86f, 1.0f}, y / kCell);
    });
    return canvas;
}

}  // namespace

std::vector<GeneratedTexture> particleTextures() {
    return {{"textures/particles.png", drawAtlas}};
}

}  // namespace texgen
