#pragma once
// A PNG (usually a screenshot the runner wrote) read as RGB bytes, top row first, for tests that look at
// what was drawn.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstddef>
#include <cstdlib>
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

// Calls `visit(x, y, p, q)` for every pixel `p` of `a` (x from the left, y from the top) that differs from
// the same pixel `q` of `b` by more than `threshold` in some channel: what changed between two drawings of
// one frame.
template <class Visit>
void forEachChangedPixel(const Picture& a, const Picture& b, int threshold, const Visit& visit) {
    if (a.width != b.width || a.height != b.height) {
        ADD_FAILURE() << "the pictures differ in size: " << a.width << "x" << a.height << " and " << b.width
                      << "x" << b.height;
        return;
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* p = a.at(x, y);
            const unsigned char* q = b.at(x, y);
            if (std::abs(p[0] - q[0]) > threshold || std::abs(p[1] - q[1]) > threshold ||
                std::abs(p[2] - q[2]) > threshold)
                visit(x, y, p, q);
        }
    }
}

// A colour quantised to 5 bits a channel, as one number: noise falls together, shading does not.
inline int quantisedColour(const unsigned char* rgb) {
    return (rgb[0] >> 3) << 10 | (rgb[1] >> 3) << 5 | (rgb[2] >> 3);
}

}  // namespace eftest
