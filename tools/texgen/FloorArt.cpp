// Floor and trim patterns. Every pattern is a function of the pixel centre that repeats every 256 pixels
// both ways (features are laid out on grids that divide 256, noise is periodic), so the pictures tile.
// Colours come from the theme: the first is the surface's main colour, the others its details; a pattern
// that needs more colours than the theme gives derives them from the main one.

#include "tools/texgen/FloorArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/core/FloatMath.h"
#include "tools/texgen/Noise.h"

namespace texgen {

namespace {

constexpr int kSize = kSurfaceSize;
constexpr float kSizeF = static_cast<float>(kSize);

Rgba rgb(const themes::Colour& c) {
    return {c.r, c.g, c.b, 1.0f};
}

// The colour scaled towards black (factor below 1) or white (above 1), keeping its hue.
Rgba shade(const Rgba& c, float factor) {
    if (factor <= 1.0f) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    return mix(c, Rgba{1.0f, 1.0f, 1.0f, c.a}, std::min(factor - 1.0f, 1.0f));
}

// Colour `index` of the surface, or the main colour shaded by `fallback` when the theme gives fewer.
Rgba colourOf(const themes::Surface& s, std::size_t index, float fallback) {
    if (index < s.colours.size()) return rgb(s.colours[index]);
    return shade(rgb(s.colours.front()), fallback);
}

float fract(float v) {
    return v - std::floor(v);
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
// Coverage of a line of half-width `half` pixels at distance `d`: one pixel of soft edge.
float lineCoverage(float d, float half) {
    return clamp01(half + 0.5f - d);
}
// Distance in pixels to the nearest multiple of `period` along one axis.
float toGrid(float v, float period) {
    const float f = fract(v / period) * period;
    return std::min(f, period - f);
}

using Pattern = std::function<Rgba(const themes::Surface&, float x, float y)>;

// Square tiles of grass: each tile its own green, blades of lighter and darker streaks, thin grout and a
// soft raised edge.
Rgba grassTiles(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), light = colourOf(s, 1, 1.12f), grout = colourOf(s, 2, 0.82f);
    constexpr float kTile = 64.0f;
    const int tx = static_cast<int>(x / kTile), ty = static_cast<int>(y / kTile);
    Rgba c = mix(base, light, 0.15f + 0.35f * hash01(tx, ty, 11));
    const float blades = tilingFbm(x, y, kSize, 64, 8, 2, 12);  // streaks run down the tile
    c = shade(c, 0.95f + 0.12f * blades);
    const float fx = fract(x / kTile) * kTile, fy = fract(y / kTile) * kTile;
    const float bevel =
        clamp01((std::min(fx, fy) - 2.0f) / 6.0f) - clamp01((std::max(fx, fy) - (kTile - 8.0f)) / 6.0f);
    c = shade(c, 0.97f + 0.05f * bevel);
    return mix(c, grout, lineCoverage(std::min(toGrid(x, kTile), toGrid(y, kTile)), 1.0f));
}

// Sand: wind ripples bent by noise, and a fine grain.
Rgba sand(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), ripple = colourOf(s, 1, 0.9f);
    const float bend = tilingFbm(x, y, kSize, 4, 3, 21) * 40.0f;
    const float wave = 0.5f + 0.5f * ef::math::sin((y + bend) / kSizeF * 2.0f * 3.14159265f * 8.0f);
    Rgba c = mix(base, ripple, 0.45f * ef::math::pow(wave, 3.0f));
    const float grain = hash01(static_cast<int>(x), static_cast<int>(y), 22);
    return shade(c, 0.98f + 0.04f * grain);
}

// Ice plates: irregular cells of slightly different blues with a pale streak, fine cracks between them.
Rgba icePlates(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), gleam = colourOf(s, 1, 1.15f), crack = colourOf(s, 2, 0.85f);
    const CellSample cell = tilingCells(x, y, kSize, 4, 31);
    Rgba c = mix(base, gleam, 0.25f * hash01(cell.id, 0, 32));
    const float streak =
        ef::math::pow(0.5f + 0.5f * ef::math::sin((x + y) / kSizeF * 2.0f * 3.14159265f * 4.0f), 8.0f);
    c = mix(c, gleam, 0.35f * streak);
    return mix(c, crack, lineCoverage(cell.second - cell.nearest, 0.8f));
}

// Basalt: dark columns seen from above, each its own shade, with glowing seams between them.
Rgba basalt(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), rock = colourOf(s, 1, 0.85f), glow = colourOf(s, 2, 2.0f);
    const CellSample cell = tilingCells(x, y, kSize, 5, 41);
    Rgba c = mix(base, rock, hash01(cell.id, 0, 42));
    c = shade(c, 0.92f + 0.16f * tilingFbm(x, y, kSize, 16, 2, 43));
    const float edge = cell.second - cell.nearest;
    const float core = lineCoverage(edge, 0.7f);
    const float halo = ef::math::exp(-edge / 1.6f) * 0.35f;
    return mix(c, glow, clamp01(core + halo));
}

// A checker of two colours, four squares to a side, each softly domed.
Rgba checker(const themes::Surface& s, float x, float y) {
    const Rgba a = colourOf(s, 0, 1.0f), b = colourOf(s, 1, 1.2f), seam = colourOf(s, 2, 0.9f);
    constexpr float kSquare = 64.0f;
    const int sx = static_cast<int>(x / kSquare), sy = static_cast<int>(y / kSquare);
    Rgba c = (sx + sy) % 2 == 0 ? a : b;
    const float fx = fract(x / kSquare) - 0.5f, fy = fract(y / kSquare) - 0.5f;
    c = shade(c, 1.03f - 0.1f * (fx * fx + fy * fy));
    return mix(c, seam, lineCoverage(std::min(toGrid(x, kSquare), toGrid(y, kSquare)), 0.6f));
}

// Planks: eight rows, each split at its own places, with grain along the wood and dark gaps.
Rgba planks(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), other = colourOf(s, 1, 0.88f), gap = colourOf(s, 2, 0.6f);
    constexpr float kRow = 32.0f, kPlank = 128.0f;
    const int row = static_cast<int>(y / kRow);
    const float offset = std::floor(hash01(row, 0, 51) * 4.0f) * 32.0f;  // plank ends fall on a 32 px grid
    const float along = fract((x + offset) / kSizeF) * kSizeF;
    const int plank = static_cast<int>(along / kPlank);
    Rgba c = mix(base, other, hash01(row, plank, 52));
    const float grain = tilingFbm(x, y, kSize, 4, 32, 3, 53);  // long streaks along x
    c = shade(c, 0.9f + 0.2f * grain);
    const float seam = std::min(toGrid(y, kRow), toGrid(along, kPlank));
    return mix(c, gap, lineCoverage(seam, 1.0f));
}

// A glowing grid on a dark ground: a thin bright line with a faint halo every 64 pixels.
Rgba grid(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), line = colourOf(s, 1, 3.0f);
    constexpr float kCell = 64.0f;
    Rgba c = shade(base, 0.94f + 0.1f * tilingFbm(x, y, kSize, 8, 2, 61));
    const float d = std::min(toGrid(x, kCell), toGrid(y, kCell));
    return mix(c, line, clamp01(lineCoverage(d, 0.6f) + ef::math::exp(-d / 1.5f) * 0.25f));
}

// Moss: blotches of two greens with a few pebbles.
Rgba moss(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), dark = colourOf(s, 1, 0.88f), pebble = colourOf(s, 2, 1.15f);
    const float blotch = tilingFbm(x, y, kSize, 4, 4, 71);
    Rgba c = mix(base, dark, clamp01((blotch - 0.45f) * 3.0f));
    c = shade(c, 0.96f + 0.08f * hash01(static_cast<int>(x / 2.0f), static_cast<int>(y / 2.0f), 72));
    const CellSample stones = tilingCells(x, y, kSize, 8, 73);
    const float radius = 2.0f + 3.0f * hash01(stones.id, 1, 74);
    const bool hasStone = hash01(stones.id, 2, 75) < 0.3f;
    return hasStone ? mix(c, pebble, lineCoverage(stones.nearest, radius) * 0.8f) : c;
}

// Tread plate: raised diamonds in a staggered grid, each lit along one edge and shaded along the other,
// on a lightly brushed ground.
Rgba tread(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), lit = colourOf(s, 1, 1.25f), dark = colourOf(s, 2, 0.7f);
    Rgba c = shade(base, 0.95f + 0.08f * tilingFbm(x, y, kSize, 32, 4, 2, 81));
    constexpr float kPitch = 32.0f;
    const int gx = static_cast<int>(std::floor(x / kPitch)), gy = static_cast<int>(std::floor(y / kPitch));
    const float cx = (static_cast<float>(gx) + 0.5f) * kPitch, cy = (static_cast<float>(gy) + 0.5f) * kPitch;
    // Alternate cells turn their diamond the other way.
    const float sign = (gx + gy) % 2 == 0 ? 1.0f : -1.0f;
    const float u = ((x - cx) + sign * (y - cy)) * 0.7071f, v = ((x - cx) - sign * (y - cy)) * 0.7071f;
    const float inside = std::max(std::abs(u) / 12.0f, std::abs(v) / 3.0f);  // a long thin diamond
    if (inside > 1.0f) return c;
    const Rgba bump = v < 0.0f ? lit : dark;
    return mix(c, bump, clamp01((1.0f - inside) * 4.0f) * 0.8f);
}

// Bricks: rows of 64 x 32 pixel bricks, every other row shifted by half a brick, each its own shade.
Rgba bricks(const themes::Surface& s, float x, float y) {
    const Rgba base = colourOf(s, 0, 1.0f), other = colourOf(s, 1, 0.9f), mortar = colourOf(s, 2, 1.25f);
    constexpr float kWidth = 64.0f, kHeight = 32.0f;
    const int row = static_cast<int>(y / kHeight);
    const float shifted = x + (row % 2 == 0 ? 0.0f : kWidth / 2.0f);
    const int brick = static_cast<int>(fract(shifted / kSizeF) * kSizeF / kWidth);
    Rgba c = mix(base, other, hash01(row, brick, 91));
    c = shade(c, 0.95f + 0.1f * tilingFbm(x, y, kSize, 16, 2, 92));
    const float seam = std::min(toGrid(y, kHeight), toGrid(shifted, kWidth));
    return mix(c, mortar, lineCoverage(seam, 1.5f));
}

// Diagonal stripes of two colours, 32 pixels wide, with a soft edge.
Rgba stripes(const themes::Surface& s, float x, float y) {
    const Rgba a = colourOf(s, 0, 1.0f), b = colourOf(s, 1, 1.3f);
    constexpr float kPeriod = 64.0f;
    const float f = fract((x + y) / kPeriod);
    const float band = clamp01((std::abs(f - 0.5f) - 0.25f) * kPeriod + 0.5f);
    return shade(mix(a, b, band), 0.97f + 0.05f * tilingFbm(x, y, kSize, 8, 2, 101));
}

const std::map<std::string, Pattern>& patterns() {
    static const std::map<std::string, Pattern> table = {
        {"grassTiles", grassTiles}, {"sand", sand},     {"icePlates", icePlates}, {"basalt", basalt},
        {"checker", checker},       {"planks", planks}, {"grid", grid},           {"moss", moss},
        {"tread", tread},           {"bricks", bricks}, {"stripes", stripes},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& patternNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, pattern] : patterns()) out.push_back(name);
        return out;
    }();
    return names;
}

Canvas drawSurface(const themes::Surface& surface) {
    Canvas canvas(kSize, kSize);
    const Pattern& pattern = patterns().at(surface.pattern);
    canvas.paint([&](float x, float y) { return pattern(surface, x, y); });
    return canvas;
}

ef::Result<> checkPatterns(const themes::ThemeTable& table) {
    for (const themes::Theme& theme : table.themes) {
        for (const auto& [place, surface] :
             {std::pair{"floor", &theme.floor}, std::pair{"trim", &theme.trim}}) {
            if (patterns().contains(surface->pattern)) continue;
            std::string known;
            for (const std::string& name : patternNames()) known += (known.empty() ? "" : ", ") + name;
            return ef::Error{"themes/" + theme.name + ".theme.json", std::string("/") + place + "/pattern",
                             "unknown pattern '" + surface->pattern + "' (" + known + ")"};
        }
    }
    return ef::Done{};
}

std::vector<GeneratedTexture> floorTextures(const themes::ThemeTable& table) {
    std::vector<GeneratedTexture> out;
    for (const themes::Theme& theme : table.themes) {
        out.push_back({theme.floorTexture(), [surface = theme.floor] { return drawSurface(surface); }});
        out.push_back({theme.trimTexture(), [surface = theme.trim] { return drawSurface(surface); }});
    }
    return out;
}

}  // namespace texgen
