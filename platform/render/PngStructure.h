#pragma once
// Checks the structure of PNG file bytes without decoding the image: the signature, every chunk inside the
// file with a matching CRC, IHDR first, image data present, IEND at the end; and reads the image's size
// from the header. A file that passes has no truncation or damaged bytes.

#include <cstdint>
#include <span>

#include "platform/core/Result.h"

namespace ef {

struct PngHeader {
    int width = 0;
    int height = 0;
};

// The header of the bytes of a PNG file, or what is wrong with them (an error without a file: the caller
// names it).
Result<PngHeader> checkPngStructure(std::span<const unsigned char> bytes);

}  // namespace ef
