#include "tools/texgen/InterfaceArt.h"

#include <algorithm>

#include "platform/core/FloatMath.h"
#include "tools/texgen/ShapeOps.h"

namespace texgen {

namespace {

// A vertical gradient from `top` at y0 to `bottom` at y1.
std::function<Rgba(float, float)> vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A raised rounded face: a darker edge `depth` pixels deep under a lighter face, a faint rim around both
// and a gloss over the top of the face. `face` and `edge` are the greys the tint multiplies.
void raisedBox(Canvas& canvas, float inset, float radius, float depth, Rgba faceTop, Rgba faceBottom,
               Rgba edge) {
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    const Shape whole = roundedBox(inset, inset, w - inset, h - inset, radius);
    const Shape face = roundedBox(inset, inset, w - inset, h - inset - depth, radius);
    canvas.fill(grown(whole, 1.0f), hex("#00000030"));
    canvas.fill(whole, edge);
    canvas.fill(face, vertical(faceTop, faceBottom, inset, h - inset - depth));
    const Shape gloss = roundedBox(inset + radius * 0.35f, inset + 3.0f, w - inset - radius * 0.35f,
                                   inset + (h - depth) * 0.38f, radius * 0.6f);
    canvas.fill(gloss, vertical(hex("#FFFFFF70"), hex("#FFFFFF00"), inset, inset + (h - depth) * 0.38f));
}

Canvas drawButton() {
    Canvas canvas(96, 96);
    raisedBox(canvas, 2.0f, 24.0f, 7.0f, hex("#FFFFFF"), hex("#E4E4E4"), hex("#A8A8A8"));
    return canvas;
}

Canvas drawPanel() {
    Canvas canvas(96, 96);
    raisedBox(canvas, 2.0f, 30.0f, 5.0f, hex("#FFFFFF"), hex("#F1F3F6"), hex("#C9CED6"));
    return canvas;
}

Canvas drawPill() {
    Canvas canvas(64, 32);
    const Shape pill = roundedBox(1.0f, 1.0f, 63.0f, 31.0f, 15.0f);
    canvas.fill(pill, vertical(hex("#FFFFFF"), hex("#DADADA"), 1.0f, 31.0f));
    canvas.fill(roundedBox(8.0f, 4.0f, 56.0f, 12.0f, 4.0f), hex("#FFFFFF60"));
    return canvas;
}

// A gold disc with a lighter rim, an engraved ring and a shine at the top left.
Canvas drawCoin() {
    constexpr float c = 64.0f;
    Canvas canvas(128, 128);
    canvas.fill(disc(c, c + 3.0f, 60.0f), hex("#B86E00"));  // the coin's edge, seen below it
    canvas.fill(disc(c, c, 60.0f), hex("#FFE27A"));
    canvas.fill(disc(c, c, 50.0f), vertical(hex("#FFC928"), hex("#F29D00"), 14.0f, 114.0f));
    canvas.fill(outline(disc(c, c, 41.0f), 4.0f), hex("#D98200C0"));
    // A raised star in the middle, lighter on its upper half.
    std::vector<float> star;
    for (int k = 0; k < 10; ++k) {
        const float angle = -1.5707963f + static_cast<float>(k) * 0.6283185f;
        const float r = k % 2 == 0 ? 26.0f : 11.0f;
        star.push_back(c + r * ef::math::cos(angle));
        star.push_back(c + 2.0f + r * ef::math::sin(angle));
    }
    canvas.fill(polygon(star), vertical(hex("#FFF1A8"), hex("#FFB000"), 38.0f, 92.0f));
    canvas.fill(rotated(roundedBox(26.0f, 30.0f, 60.0f, 42.0f, 6.0f), 43.0f, 36.0f, -38.0f),
                hex("#FFFFFFB0"));
    return canvas;
}

// A padlock, for skins not yet unlocked: body and shackle, `s` pixels high, its top left at (x, y).
void padlock(Canvas& canvas, float x, float y, float s) {
    const Shape body = roundedBox(x, y + 0.45f * s, x + 0.8f * s, y + s, 0.12f * s);
    const Shape shackle = intersect(outline(disc(x + 0.4f * s, y + 0.45f * s, 0.26f * s), 0.13f * s),
                                    roundedBox(x - s, y - s, x + 2.0f * s, y + 0.5f * s, 0.0f));
    const Shape lock = unite(body, shackle);
    canvas.fill(grown(lock, 2.5f), hex("#1E2230C0"));
    canvas.fill(lock, hex("#FFD34D"));
    canvas.fill(disc(x + 0.4f * s, y + 0.68f * s, 0.08f * s), hex("#7A5200"));
}

Canvas drawSkinButton(Rgba faceTop, Rgba faceBottom, Rgba edge, const Rgba* ring, bool locked) {
    Canvas canvas(128, 128);
    raisedBox(canvas, 3.0f, 26.0f, 8.0f, faceTop, faceBottom, edge);
    if (ring) canvas.fill(outline(roundedBox(6.0f, 6.0f, 122.0f, 114.0f, 23.0f), 7.0f), *ring);
    if (locked) padlock(canvas, 92.0f, 8.0f, 28.0f);
    return canvas;
}

}  // namespace

std::vector<GeneratedTexture> interfaceTextures() {
    static const Rgba kSelectedRing = hex("#2ECC71");
    return {
        {"textures/ui-button.png", drawButton},
        {"textures/ui-panel.png", drawPanel},
        {"textures/ui-pill.png", drawPill},
        {"textures/coin.png", drawCoin},
        {"textures/button-unselected.png",
         [] { return drawSkinButton(hex("#FFFFFF"), hex("#E9EDF2"), hex("#B5BDC8"), nullptr, false); }},
        {"textures/button-selected.png",
         [] {
             return drawSkinButton(hex("#F2FFF6"), hex("#D5F5E1"), hex("#1E9E55"), &kSelectedRing, false);
         }},
        {"textures/button-locked.png",
         [] { return drawSkinButton(hex("#8E98A6"), hex("#768090"), hex("#4E5766"), nullptr, true); }},
    };
}

}  // namespace texgen
