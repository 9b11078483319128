// The generated pictures: the committed files are what the texture generator draws now, and the pictures
// have the shape the code that draws them expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/texgen/ControlArt.h"
#include "tools/texgen/IconArt.h"
#include "tools/texgen/TextureCatalog.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const texgen::GeneratedTexture& catalogEntry(const std::string& path) {
    static const std::vector<texgen::GeneratedTexture> catalog = texgen::textureCatalog();
    for (const auto& texture : catalog)
        if (texture.path == path) return texture;
    throw std::runtime_error("no generated texture " + path);
}

TEST(TextureArt, CommittedPicturesAreWhatTheGeneratorDraws) {
    for (const texgen::GeneratedTexture& texture : texgen::textureCatalog()) {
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

TEST(TextureArt, IconIsTheSamePictureAtEverySizeOnAnOpaqueTileWithClearCorners) {
    for (const int size : texgen::kIconSizes) {
        SCOPED_TRACE(size);
        const texgen::Canvas icon = catalogEntry("icons/edgefall-" + std::to_string(size) + ".png").draw();
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        // Places given as fractions of the side, so each size must lay the picture out the same way.
        const auto at = [&](float u, float v) { return icon.at(static_cast<int>(u * size), static_cast<int>(v * size)); };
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
        for (int x = border; x < focus.width() - border; ++x) ASSERT_EQ(focus.at(x, y).a, 0.0f) << x << "," << y;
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
