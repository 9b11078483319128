#include "tools/texgen/ControlArt.h"

#include <algorithm>
#include <cmath>

#include "tools/texgen/ShapeOps.h"

namespace texgen {

namespace {

std::function<Rgba(float, float)> vertical(Rgba top, Rgba bottom, float y0, float y1) {
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// The stick's base: a soft disc with a raised rim and a chevron towards each of the four directions.
Canvas drawStickBase() {
    constexpr float c = 128.0f;
    Canvas canvas(256, 256);
    canvas.fill(disc(c, c, 124.0f), hex("#1E223050"));
    canvas.fill(disc(c, c, 118.0f), hex("#FFFFFF38"));
    canvas.fill(outline(disc(c, c, 112.0f), 10.0f), hex("#FFFFFFC0"));
    canvas.fill(outline(disc(c, c, 112.0f), 2.0f), hex("#1E223060"));
    for (int k = 0; k < 4; ++k) {
        const Shape chevron = polygon(
            {c - 16.0f, 44.0f, c, 28.0f, c + 16.0f, 44.0f, c + 10.0f, 48.0f, c, 38.0f, c - 10.0f, 48.0f});
        canvas.fill(rotated(chevron, c, c, 90.0f * static_cast<float>(k)), hex("#FFFFFFB0"));
    }
    return canvas;
}

// The knob: a raised disc with a dark rim under it and a gloss at the top.
Canvas drawStickKnob() {
    constexpr float c = 64.0f;
    Canvas canvas(128, 128);
    canvas.fill(disc(c, c + 4.0f, 58.0f), hex("#1E223070"));
    canvas.fill(disc(c, c, 56.0f), hex("#C9CED6"));
    canvas.fill(disc(c, c - 3.0f, 52.0f), vertical(hex("#FFFFFF"), hex("#E6E9EE"), 10.0f, 112.0f));
    canvas.fill(outline(disc(c, c - 3.0f, 36.0f), 3.0f), hex("#B5BDC840"));
    canvas.fill(roundedBox(c - 30.0f, 16.0f, c + 30.0f, 38.0f, 11.0f), hex("#FFFFFFA0"));
    return canvas;
}

// A hand pressing the screen, the pointing hand of a tap: the index finger up at the left of the palm,
// the three other fingers folded in steps to its right, the thumb out to the left. White with a dark rim.
Canvas drawHand() {
    Canvas canvas(128, 128);
    const Shape index = roundedBox(34.0f, 6.0f, 54.0f, 80.0f, 10.0f);
    Shape folded = roundedBox(52.0f, 48.0f, 70.0f, 84.0f, 9.0f);
    folded = unite(folded, roundedBox(68.0f, 54.0f, 86.0f, 88.0f, 9.0f));
    folded = unite(folded, roundedBox(84.0f, 62.0f, 100.0f, 92.0f, 8.0f));
    const Shape palm = roundedBox(32.0f, 66.0f, 100.0f, 120.0f, 20.0f);
    const Shape thumb = rotated(roundedBox(8.0f, 76.0f, 46.0f, 94.0f, 9.0f), 40.0f, 86.0f, 28.0f);
    const Shape hand = unite(unite(index, palm), unite(folded, thumb));
    canvas.fill(grown(hand, 4.0f), hex("#1E2230E0"));
    canvas.fill(hand, vertical(hex("#FFFFFF"), hex("#E6E9EE"), 6.0f, 120.0f));
    // The folds between the fingers.
    canvas.fill(outline(roundedBox(52.0f, 48.0f, 70.0f, 84.0f, 9.0f), 1.5f), hex("#1E223060"));
    canvas.fill(outline(roundedBox(68.0f, 54.0f, 86.0f, 88.0f, 9.0f), 1.5f), hex("#1E223060"));
    canvas.fill(roundedBox(38.0f, 10.0f, 50.0f, 18.0f, 4.0f), hex("#F3D6CF"));  // the fingertip's nail
    return canvas;
}

// The focus ring's frame: a rounded band, nine-sliced around any button.
Canvas drawFocusFrame() {
    Canvas canvas(96, 96);
    const Shape box = roundedBox(8.0f, 8.0f, 88.0f, 88.0f, 24.0f);
    canvas.fill(outline(box, 16.0f), hex("#1E223070"));
    canvas.fill(outline(box, 11.0f), hex("#FFFFFF"));
    return canvas;
}

}  // namespace

std::vector<GeneratedTexture> controlTextures() {
    return {
        {"textures/stick-base.png", drawStickBase},
        {"textures/stick-knob.png", drawStickKnob},
        {"textures/hint-hand.png", drawHand},
        {"textures/ui-focus.png", drawFocusFrame},
    };
}

}  // namespace texgen
