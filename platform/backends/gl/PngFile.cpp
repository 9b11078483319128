/*
 * Checks that the pixels fill the given size exactly, then writes them as a PNG.
 */
#include "platform/backends/gl/PngFile.h"

#include <stb_image_write.h>

namespace ef {

Result<> writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // A 2 by 3 image needs 24 bytes; widening before multiplying keeps large sizes from
    // overflowing int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Error{path, "", "no image to write"};
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
        return Error{path, "", "cannot write the PNG file"};
    return Done{};
}

}  // namespace ef
