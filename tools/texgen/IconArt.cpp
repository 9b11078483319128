#include "tools/texgen/IconArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/FloatMath.h"

namespace texgen {

namespace {

// The picture is laid out on a 256-unit square; each size scales it, so every size is drawn, not resampled.
constexpr float kLayout = 256.0f;

// Colours: the meadow arena under its sky, a blue player and a red enemy (interface blue and danger red).
const char* const kSkyTop = "#8FD3FF";
const char* const kSkyBottom = "#E6F7FF";
const char* const kFloorBack = "#9BDB8F";
const char* const kFloorFront = "#7BC96F";
const char* const kTrim = "#4E8F44";
const char* const kPlayer = "#3A8DFF";
const char* const kEnemy = "#E74C3C";
const char* const kBurst = "#FFD34D";
const char* const kRim = "#1E2230E0";

// Signed distance to an ellipse, in pixels near its edge (the distance divided by the gradient's length).
Shape ellipse(float centreX, float centreY, float radiusX, float radiusY) {
    return [=](float x, float y) {
        const float u = (x - centreX) / radiusX, v = (y - centreY) / radiusY;
        const float k0 = ef::math::hypot(u, v), k1 = ef::math::hypot(u / radiusX, v / radiusY);
        return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radiusX, radiusY);
    };
}

// A stroke from (x0, y0) to (x1, y1) with round ends, `radius` pixels thick on each side.
Shape segment(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        const float ex = x1 - x0, ey = y1 - y0, wx = x - x0, wy = y - y0;
        const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        return ef::math::hypot(wx - ex * t, wy - ey * t) - radius;
    };
}

// `shape` turned about (centreX, centreY) by the angle whose cosine and sine are given (y down, so a
// positive sine turns clockwise on screen).
Shape turned(Shape shape, float centreX, float centreY, float cosine, float sine) {
    return [=, shape = std::move(shape)](float x, float y) {
        const float dx = x - centreX, dy = y - centreY;
        return shape(centreX + dx * cosine + dy * sine, centreY - dx * sine + dy * cosine);
    };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

// An eight-pointed star; its vertices come from repeated turns by a constant, so no trigonometry is needed.
Shape star(float centreX, float centreY, float outer, float inner) {
    // cos and sin of 22.5 degrees: eight tips, sixteen vertices.
    constexpr float kCos = 0.92387953f, kSin = 0.38268343f;
    std::vector<float> vertices;
    float dx = 0.0f, dy = -1.0f;
    for (int i = 0; i < 16; ++i) {
        const float radius = i % 2 == 0 ? outer : inner;
        vertices.push_back(centreX + dx * radius);
        vertices.push_back(centreY + dy * radius);
        const float nx = dx * kCos - dy * kSin;
        dy = dx * kSin + dy * kCos;
        dx = nx;
    }
    return polygon(std::move(vertices));
}

// A character: a rounded body with a dark rim, two eyes looking along x by `look` (-1..1).
void drawCharacter(Canvas& canvas, const Shape& body, const std::string& colour, float eyeX, float eyeY,
                   float eyeGap, float eyeRadius, float look, float s) {
    canvas.fill(grown(body, 3.5f * s), hex(kRim));
    const Rgba base = hex(colour);
    canvas.fill(body, [&](float, float y) {
        // Lighter at the top: the light comes from above.
        return mix(mix(base, hex("#FFFFFF"), 0.25f), base,
                   std::clamp((y / s - eyeY / s + 30.0f) / 60.0f, 0.0f, 1.0f));
    });
    for (const float x : {eyeX - eyeGap * 0.5f, eyeX + eyeGap * 0.5f}) {
        canvas.fill(disc(x, eyeY, eyeRadius), hex("#FFFFFF"));
        canvas.fill(disc(x + look * eyeRadius * 0.45f, eyeY, eyeRadius * 0.5f), hex("#1E2230"));
    }
}

Canvas drawIcon(int size) {
    const float s = static_cast<float>(size) / kLayout;
    Canvas canvas(size, size);
    // The tile, with a darker edge below it for depth, like the game's buttons.
    const Shape tile = roundedBox(8 * s, 8 * s, 248 * s, 244 * s, 52 * s);
    canvas.fill(roundedBox(8 * s, 14 * s, 248 * s, 250 * s, 52 * s), hex("#2B5F8C"));
    canvas.fill(tile,
                [&](float, float y) { return mix(hex(kSkyTop), hex(kSkyBottom), y / canvas.height()); });

    // The arena: a floating disc seen from above its edge.
    const Shape side = unite(ellipse(128 * s, 196 * s, 104 * s, 34 * s),
                             roundedBox(24 * s, 168 * s, 232 * s, 196 * s, 0.0f));
    const Shape floor = ellipse(128 * s, 168 * s, 104 * s, 34 * s);
    canvas.fill(side, hex(kTrim));
    canvas.fill(floor, [&](float, float y) {
        return mix(hex(kFloorBack), hex(kFloorFront), std::clamp((y / s - 134.0f) / 68.0f, 0.0f, 1.0f));
    });
    canvas.fill(ellipse(94 * s, 166 * s, 34 * s, 10 * s), hex("#1E223040"));  // the player's shadow

    // The player, looking at the enemy it has just struck.
    const Shape player = roundedBox(68 * s, 76 * s, 120 * s, 164 * s, 26 * s);
    drawCharacter(canvas, player, kPlayer, 100 * s, 104 * s, 22 * s, 8 * s, 1.0f, s);

    // The strike: streaks along the enemy's flight and a burst where it was hit.
    for (const float offset : {-16.0f, 14.0f}) {
        canvas.fill(
            segment((150 + offset) * s, (132 + offset) * s, (182 + offset) * s, (100 + offset) * s, 4 * s),
            hex("#FFFFFFD0"));
    }
    canvas.fill(grown(star(146 * s, 116 * s, 30 * s, 15 * s), 3 * s), hex(kRim));
    canvas.fill(star(146 * s, 116 * s, 30 * s, 15 * s), hex(kBurst));
    canvas.fill(disc(146 * s, 116 * s, 8 * s), hex("#FFFFFF"));

    // The enemy, knocked up and away over the edge, turned 30 degrees clockwise.
    const Shape enemy =
        turned(roundedBox(176 * s, 34 * s, 226 * s, 96 * s, 22 * s), 201 * s, 65 * s, 0.8660254f, 0.5f);
    drawCharacter(canvas, enemy, kEnemy, 205 * s, 56 * s, 18 * s, 7 * s, -1.0f, s);
    return canvas;
}

}  // namespace

std::vector<GeneratedTexture> iconTextures() {
    std::vector<GeneratedTexture> icons;
    icons.reserve(kIconSizes.size());
    for (const int size : kIconSizes) {
        icons.push_back(
            {"icons/edgefall-" + std::to_string(size) + ".png", [size] { return drawIcon(size); }});
    }
    return icons;
}

}  // namespace texgen
