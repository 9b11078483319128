#pragma once
// Checks the structure of PNG file bytes without decoding the image: the signature, every chunk inside the
// file with a matching CRC, IHDR first, image data present, IEND at the end; and reads the image's size
// from the header. A file that passes has no truncation or damaged bytes.

#include <cstdint>
#include <span>
#include <string>

namespace ef {

struct PngHeader {
    int width = 0;
    int height = 0;
};

// Fills `header` from the bytes of a PNG file. Returns an empty string, or what is wrong (the caller adds
// the file name).
std::string checkPngStructure(std::span<const unsigned char> bytes, PngHeader& header);

}  // namespace ef
