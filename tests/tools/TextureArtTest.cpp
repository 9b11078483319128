// The generated pictures: the committed files are what the texture generator draws now, and the pictures
// have the shape the code that draws them expects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
        themes::ThemeLoad load = themes::loadThemes(kData);
        if (!load.table) throw std::runtime_error(load.error);
        return *load.table;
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

}  // namespace
