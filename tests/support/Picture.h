#pragma once
// A PNG (usually a screenshot the runner wrote) read as RGB bytes, top row first, for tests that look at
// what was drawn.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

namespace eftest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // The pixel `x` from the left and `y` from the top.
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

// Reads `file`; one that is missing or unreadable is a test failure and gives an empty picture.
inline Picture readPicture(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) {
        ADD_FAILURE() << "no readable PNG at " << file;
        return Picture{};
    }
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

// A colour quantised to 5 bits a channel, as one number: noise falls together, shading does not.
inline int quantisedColour(const unsigned char* rgb) {
    return (rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | (rgb[2] >> 3);
}

}  // namespace eftest
