// The generated pictures: the committed files are what the texture generator draws now, and the pictures
// have the shape the code that draws them expects.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/texgen/ControlArt.h"
#include "tools/texgen/FloorArt.h"
#include "tools/texgen/IconArt.h"
#include "tools/texgen/Noise.h"
#include "tools/texgen/ParticleArt.h"
#include "tools/texgen/TextureCatalog.h"
#include "tools/themes/ThemeTable.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const themes::ThemeTable& shippedThemes() {
    static const themes::ThemeTable table = [] {
        ef::Result<themes::ThemeTable> load = themes::loadThemes(kData);
        if (!load) throw std::runtime_error(load.error().line());
        return std::move(load).value();
    }();
    return table;
}

const std::vector<texgen::GeneratedTexture>& catalog() {
    static const std::vector<texgen::GeneratedTexture> all = texgen::textureCatalog(shippedThemes());
    return all;
}

const texgen::GeneratedTexture& catalogEntry(const std::string& path) {
    for (const auto& texture : catalog())
        if (texture.path == path) return texture;
    throw std::runtime_error("no generated texture " + path);
}

TEST(TextureArt, CommittedPicturesAreWhatTheGeneratorDraws) {
    for (const texgen::GeneratedTexture& texture : catalog()) {
        EXPECT_TRUE(readBytes(kData / texture.path) == texture.draw().encodePng())
            << "data/" << texture.path << " is stale or missing: run `texgen data` and commit it";
    }
}

TEST(TextureArt, MarkerArrowPointsAtItsTopEdge) {
    const texgen::Canvas arrow = catalogEntry("textures/marker-arrow.png").draw();
    ASSERT_EQ(arrow.width() * 2, arrow.height());  // the aspect of the rectangle it is drawn into
    const int mid = arrow.width() / 2;
    // The tip reaches the top rows at the centre only; the head is widest below it; corners stay clear.
    EXPECT_GT(arrow.at(mid, 4).a, 0.5f);
    EXPECT_LT(arrow.at(2, 4).a, 0.05f);
    EXPECT_LT(arrow.at(arrow.width() - 3, 4).a, 0.05f);
    EXPECT_GT(arrow.at(5, 28).a, 0.5f);
    EXPECT_LT(arrow.at(3, arrow.height() - 8).a, 0.05f);
    // White inside, so the marker's tint sets its colour.
    const texgen::Rgba centre = arrow.at(mid, 24);
    EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 0.9f);
}

// Mean difference between pixels (x, y) and (x + dx, y + dy) over a column (dx = 1) or a row (dy = 1),
// all channels.
float stepAcross(const texgen::Canvas& c, int x, int y, int dx, int dy) {
    float sum = 0.0f;
    const int n = dx ? c.height() : c.width();
    for (int i = 0; i < n; ++i) {
        const int ax = dx ? x : i, ay = dx ? i : y;
        const texgen::Rgba a = c.at(ax, ay), b = c.at((ax + dx) % c.width(), (ay + dy) % c.height());
        sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return sum / static_cast<float>(n);
}

TEST(TextureArt, NoiseRepeatsAcrossThePicture) {
    constexpr int kSize = 256;
    for (float x : {0.5f, 17.25f, 130.0f, 255.5f}) {
        for (float y : {3.5f, 99.0f, 250.75f}) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            for (const auto& [dx, dy] :
                 {std::pair{kSize, 0}, std::pair{0, kSize}, std::pair{-kSize, kSize}}) {
                const float ox = x + static_cast<float>(dx), oy = y + static_cast<float>(dy);
                EXPECT_NEAR(texgen::tilingNoise(x, y, kSize, 8, 4, 3),
                            texgen::tilingNoise(ox, oy, kSize, 8, 4, 3), 1e-5f);
                EXPECT_NEAR(texgen::tilingFbm(x, y, kSize, 4, 4, 5),
                            texgen::tilingFbm(ox, oy, kSize, 4, 4, 5), 1e-5f);
                const texgen::CellSample a = texgen::tilingCells(x, y, kSize, 5, 7);
                const texgen::CellSample b = texgen::tilingCells(ox, oy, kSize, 5, 7);
                EXPECT_EQ(a.id, b.id);
                EXPECT_NEAR(a.nearest, b.nearest, 1e-3f);
                EXPECT_NEAR(a.second, b.second, 1e-3f);
            }
        }
    }
    // And it varies: a field of one value would tile trivially.
    EXPECT_NE(texgen::tilingNoise(10.5f, 10.5f, kSize, 8, 8, 3),
              texgen::tilingNoise(90.5f, 40.5f, kSize, 8, 8, 3));
}

TEST(TextureArt, FloorAndTrimPicturesTileWithoutASeam) {
    for (const themes::Theme& theme : shippedThemes().themes) {
        for (const themes::Surface* surface : {&theme.floor, &theme.trim}) {
            SCOPED_TRACE(theme.name + " " + surface->pattern);
            const texgen::Canvas c = texgen::drawSurface(*surface);
            ASSERT_EQ(c.width(), texgen::kSurfaceSize);
            ASSERT_EQ(c.height(), texgen::kSurfaceSize);
            // Across the wrap (last column to first) the picture changes no more than between neighbours
            // inside it: the pattern runs on across the edge.
            float inside = 0.0f;
            for (int x = 0; x + 1 < c.width(); ++x) inside = std::max(inside, stepAcross(c, x, 0, 1, 0));
            EXPECT_LE(stepAcross(c, c.width() - 1, 0, 1, 0), inside + 1e-4f) << "left and right edges";
            float insideRows = 0.0f;
            for (int y = 0; y + 1 < c.height(); ++y)
                insideRows = std::max(insideRows, stepAcross(c, 0, y, 0, 1));
            EXPECT_LE(stepAcross(c, 0, c.height() - 1, 0, 1), insideRows + 1e-4f) << "top and bottom edges";
            for (int y = 0; y < c.height(); y += 17)
                for (int x = 0; x < c.width(); x += 13) EXPECT_EQ(c.at(x, y).a, 1.0f) << "floors are opaque";
        }
    }
}

TEST(TextureArt, ParticleCellsAreWhiteShapesOnClear) {
    const texgen::Canvas atlas = catalogEntry("textures/particles.png").draw();
    constexpr int kCell = texgen::kParticleCell;
    ASSERT_EQ(atlas.height(), kCell);
    ASSERT_EQ(atlas.width(), 4 * kCell);
    for (int cell = 0; cell < 4; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const texgen::Rgba centre = atlas.at(cell * kCell + kCell / 2, kCell / 2);
        EXPECT_GT(centre.a, 0.8f);
        EXPECT_GT(std::min({centre.r, centre.g, centre.b}), 0.85f)
            << "white, so the particle's colour tints it";
        for (const int corner : {0, kCell - 1}) {
            EXPECT_LT(atlas.at(cell * kCell + corner, corner).a, 0.02f)
                << "nothing bleeds into the next cell";
        }
    }
}

TEST(TextureArt, IconIsTheSamePictureAtEverySizeOnAnOpaqueTileWithClearCorners) {
    for (const int size : texgen::kIconSizes) {
        SCOPED_TRACE(size);
        const texgen::Canvas icon = catalogEntry("icons/edgefall-" + std::to_string(size) + ".png").draw();
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        // Places given as fractions of the side, so each size must lay the picture out the same way.
        const auto at = [&](float u, float v) {
            return icon.at(static_cast<int>(u * size), static_cast<int>(v * size));
        };
        EXPECT_LT(at(0.01f, 0.01f).a, 0.05f);  // the rounded corners stay clear for the menu's background
        EXPECT_LT(at(0.99f, 0.99f).a, 0.05f);
        EXPECT_EQ(at(0.5f, 0.06f).a, 1.0f);  // the tile is opaque
        const texgen::Rgba player = at(0.30f, 0.55f), enemy = at(0.76f, 0.30f), floor = at(0.5f, 0.72f);
        EXPECT_GT(player.b, player.r + 0.4f);  // blue player
        EXPECT_GT(enemy.r, enemy.b + 0.4f);    // red enemy
        EXPECT_GT(floor.g, floor.r + 0.2f);    // green arena
    }
}

TEST(TextureArt, TheFocusFrameIsOpenInsideItsSlicesAndTheStickIsRound) {
    // The ring lies over the button it frames: clear inside, drawn only within the borders the nine
    // slices keep, so it frames a button of any size the same.
    const texgen::Canvas focus = catalogEntry("textures/ui-focus.png").draw();
    const int border = static_cast<int>(texgen::kFocusBorder);
    for (int y = border; y < focus.height() - border; ++y) {
        for (int x = border; x < focus.width() - border; ++x)
            ASSERT_EQ(focus.at(x, y).a, 0.0f) << x << "," << y;
    }
    EXPECT_GT(focus.at(focus.width() / 2, 8).a, 0.9f);  // the band along the top edge
    EXPECT_GT(focus.at(8, focus.height() / 2).a, 0.9f);

    for (const char* path : {"textures/stick-base.png", "textures/stick-knob.png"}) {
        SCOPED_TRACE(path);
        const texgen::Canvas stick = catalogEntry(path).draw();
        EXPECT_LT(stick.at(2, 2).a, 0.01f);  // round: the corners stay clear
        EXPECT_LT(stick.at(stick.width() - 3, stick.height() - 3).a, 0.01f);
        EXPECT_GT(stick.at(stick.width() / 2, stick.height() / 2).a, 0.1f);
    }
    // The base lets the arena show through; the knob on it does not.
    EXPECT_LT(catalogEntry("textures/stick-base.png").draw().at(128, 128).a, 0.5f);
    EXPECT_GT(catalogEntry("textures/stick-knob.png").draw().at(64, 64).a, 0.95f);
}

}  // namespace
