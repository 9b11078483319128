#include "tools/texgen/PictogramArt.h"

#include <cmath>

#include "tools/texgen/ShapeOps.h"

namespace texgen {

namespace {

constexpr int kSide = 128;
constexpr float kRim = 5.0f;  // pixels of dark rim around each pictogram

Canvas pictogram(const Shape& shape) {
    Canvas canvas(kSide, kSide);
    canvas.fill(grown(shape, kRim), hex("#1E2230D8"));
    canvas.fill(shape, [](float, float y) { return mix(hex("#FFFFFF"), hex("#E3E8F0"), y / kSide); });
    return canvas;
}

// Size: four arrows pointing out of the corners of a small square.
Canvas drawSize() {
    Shape all = roundedBox(50.0f, 50.0f, 78.0f, 78.0f, 5.0f);
    // One arrow towards the top right: a head at the corner and a shaft back to the middle.
    const Shape head = polygon({112.0f, 16.0f, 112.0f, 56.0f, 72.0f, 16.0f});
    const Shape shaft = rotated(roundedBox(66.0f, 38.0f, 110.0f, 52.0f, 3.0f), 88.0f, 45.0f, -45.0f);
    const Shape arrow = unite(head, shaft);
    for (int k = 0; k < 4; ++k) all = unite(all, rotated(arrow, 64.0f, 64.0f, 90.0f * static_cast<float>(k)));
    return pictogram(all);
}

// Power: a lightning bolt.
Canvas drawPower() {
    return pictogram(
        polygon({74.0f, 8.0f, 30.0f, 72.0f, 60.0f, 72.0f, 50.0f, 120.0f, 98.0f, 52.0f, 68.0f, 52.0f}));
}

// Skins: a T-shirt.
Canvas drawSkins() {
    return pictogram(polygon({44.0f, 18.0f,  54.0f, 18.0f,  64.0f, 30.0f, 74.0f, 18.0f, 84.0f,
                              18.0f, 118.0f, 40.0f, 104.0f, 64.0f, 92.0f, 56.0f, 92.0f, 112.0f,
                              36.0f, 112.0f, 36.0f, 56.0f,  24.0f, 64.0f, 10.0f, 40.0f}));
}

// Offline earnings: a clock face with its hands cut out.
Canvas drawClock() {
    const Shape face = disc(64.0f, 64.0f, 52.0f);
    const Shape hour = roundedBox(59.0f, 34.0f, 69.0f, 70.0f, 5.0f);
    const Shape minute = rotated(roundedBox(59.0f, 59.0f, 98.0f, 69.0f, 5.0f), 64.0f, 64.0f, 30.0f);
    Canvas canvas = pictogram(face);
    canvas.fill(unite(unite(hour, minute), disc(64.0f, 64.0f, 8.0f)), hex("#2B3245"));
    return canvas;
}

// Play: a rounded triangle pointing right.
Canvas drawPlay() {
    return pictogram(grown(polygon({38.0f, 24.0f, 108.0f, 64.0f, 38.0f, 104.0f}), 6.0f));
}

}  // namespace

std::vector<GeneratedTexture> pictogramTextures() {
    return {
        {"textures/icon-size.png", drawSize},   {"textures/icon-power.png", drawPower},
        {"textures/icon-skins.png", drawSkins}, {"textures/icon-offline.png", drawClock},
        {"textures/icon-play.png", drawPlay},
    };
}

}  // namespace texgen
