#include "tools/texgen/FinishArt.h"

#include <cmath>

#include "platform/core/FloatMath.h"

namespace texgen {

namespace {

constexpr int kSquare = 32;  // pixels
constexpr int kAcross = 10;  // squares
constexpr int kDown = 2;

Canvas drawBanner() {
    Canvas canvas(kSquare * kAcross, kSquare * kDown);
    const Rgba ink = hex("#1E2230"), white = hex("#FFFFFF");
    canvas.paint([&](float x, float y) {
        const int column = static_cast<int>(x) / kSquare, row = static_cast<int>(y) / kSquare;
        const Rgba square = (column + row) % 2 == 0 ? white : ink;
        // A cloth's soft fold: a little darker towards the top and bottom edges.
        const float fold = 0.9f + 0.1f * ef::math::sin(3.14159265f * y / static_cast<float>(kSquare * kDown));
        return Rgba{square.r * fold, square.g * fold, square.b * fold, 1.0f};
    });
    return canvas;
}

}  // namespace

std::vector<GeneratedTexture> finishTextures() {
    return {{"textures/finish-banner.png", drawBanner}};
}

}  // namespace texgen
