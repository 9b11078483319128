/*
 * Decodes pictures to plain RGB and compares two of them in one pass that counts, measures, boxes
 * and marks the differing pixels. Pictures of unequal size are not compared at all; only
 * `sameSize` is then meaningful.
 */
#include "tools/picdiff/PictureDiff.h"

#include <algorithm>
#include <cstdlib>

#include <stb_image.h>

namespace picdiff {

namespace {

constexpr std::uint8_t kMark[3] = {255, 0, 255};
constexpr int kFade = 3;  // unchanged pixels of the marked picture keep a third of their brightness

}  // namespace

// Asking for 3 channels converts grey or transparent files to RGB, so alpha never counts as a
// difference. `error` is not cleared on success; the caller passes it in empty.
Picture readPicture(const std::string& path, std::string& error) {
    Picture picture;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
    if (!pixels) {
        error = path + ": not a readable PNG (" + stbi_failure_reason() + ")";
        return Picture{};
    }
    picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width) * picture.height * 3);
    stbi_image_free(pixels);
    return picture;
}

Difference compare(const Picture& before, const Picture& after) {
    Difference d;
    if (before.width != after.width || before.height != after.height) {
        d.sameSize = false;
        return d;
    }
    d.total = static_cast<long>(after.width) * after.height;
    d.marked = after;
    // The box starts inside out, so the first differing pixel sets all four sides.
    d.left = after.width;
    d.top = after.height;
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * after.width + x) * 3;
            int most = 0;
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(before.rgb[at + c] - after.rgb[at + c]));
            std::uint8_t* out = &d.marked.rgb[at];
            if (most == 0) {
                // Only the copy is changed, never the inputs: a channel of 240 fades to 80.
                for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(out[c] / kFade);
                continue;
            }
            ++d.differing;
            d.largest = std::max(d.largest, most);
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
            std::copy(kMark, kMark + 3, out);
        }
    }
    // With right and bottom still -1, this leaves an empty box.
    if (d.differing == 0) d.left = d.top = 0;
    return d;
}

}  // namespace picdiff
