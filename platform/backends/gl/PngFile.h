#pragma once
// PNG files of RGBA pixels (rows from the top down).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ef {

// Writes the image; an error names the file.
Result<> writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace ef
