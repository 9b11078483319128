#pragma once
// PNG files of RGBA pixels (rows from the top down).

#include <cstdint>
#include <string>
#include <vector>

namespace ef {

// Writes the image; returns an empty string or the error, naming the file.
std::string writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace ef
