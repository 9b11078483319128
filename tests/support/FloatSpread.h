#pragma once
// Inputs for the tests of float functions: `count` floats spread evenly from `from` to `to`, both ends
// included.

#include <cstddef>
#include <vector>

namespace eftest {

inline std::vector<float> spread(float from, float to, int count) {
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1));
    return out;
}

}  // namespace eftest
