#include "tools/texgen/MarkerArt.h"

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

}  // namespace

std::vector<GeneratedTexture> markerTextures() {
    return {{"textures/marker-arrow.png", drawArrow}};
}

}  // namespace texgen
