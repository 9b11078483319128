#include "tools/texgen/MarkerArt.h"

#include <cmath>

#include "platform/core/FloatMath.h"
#include "tools/texgen/ShapeOps.h"

namespace texgen {

namespace {

Canvas drawArrow() {
    constexpr int kWidth = 32, kHeight = 64;
    Canvas canvas(kWidth, kHeight);
    // A chevron-backed arrow: a wide head over a short shaft, so it reads as a direction at 20 pixels.
    const Shape arrow = polygon({16.0f, 3.0f,    // tip, on the top edge's centre
                                 29.0f, 30.0f,   // head, right
                                 21.0f, 30.0f,   //
                                 21.0f, 58.0f,   // shaft, bottom right
                                 11.0f, 58.0f,   // shaft, bottom left
                                 11.0f, 30.0f,   //
                                 3.0f, 30.0f});  // head, left
    canvas.fill(grown(arrow, 2.5f), hex("#1E2230D0"));
    // White at the tip fading to a light grey at the tail, so a tint keeps some shading.
    canvas.fill(arrow, [](float, float y) { return mix(hex("#FFFFFF"), hex("#D9DEE8"), y / kHeight); });
    return canvas;
}

// A star of pointed rays around a solid core: the flash at the screen edge where a knock-out left the view.
Canvas drawBurst() {
    constexpr int kSide = 128;
    constexpr int kRays = 10;
    constexpr float kCentre = kSide / 2.0f;
    Canvas canvas(kSide, kSide);
    Shape burst = disc(kCentre, kCentre, 26.0f);
    for (int i = 0; i < kRays; ++i) {
        // Long and short rays in turn, so it reads as a burst rather than a gear.
        const float reach = i % 2 == 0 ? 58.0f : 44.0f;
        const Shape ray = polygon(
            {kCentre, kCentre - reach, kCentre + 9.0f, kCentre - 20.0f, kCentre - 9.0f, kCentre - 20.0f});
        burst = unite(burst, rotated(ray, kCentre, kCentre, 360.0f * static_cast<float>(i) / kRays));
    }
    canvas.fill(grown(burst, 2.5f), hex("#1E2230A0"));
    // White at the centre fading to a light grey at the tips, so a tint keeps some shading.
    canvas.fill(burst, [](float x, float y) {
        const float r = ef::math::hypot(x - kCentre, y - kCentre) / kCentre;
        return mix(hex("#FFFFFF"), hex("#DDE2EA"), r);
    });
    return canvas;
}

}  // namespace

std::vector<GeneratedTexture> markerTextures() {
    return {{"textures/marker-arrow.png", drawArrow}, {"textures/knockout-burst.png", drawBurst}};
}

}  // namespace texgen
