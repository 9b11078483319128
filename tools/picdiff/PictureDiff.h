#pragma once
// Two pictures of the same screen compared pixel by pixel: how many pixels differ, by how much at most,
// and where. Used to show that a change to the renderer leaves a picture as it was, or changes it only
// where it should.

#include <cstdint>
#include <string>
#include <vector>

namespace picdiff {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, top row first
};

// Reads a PNG file; an empty picture with `error` set when it cannot.
Picture readPicture(const std::string& path, std::string& error);

struct Difference {
    bool sameSize = true;
    long differing = 0;  // pixels with any channel different
    long total = 0;      // pixels compared
    int largest = 0;     // the largest difference of one channel, 0..255
    // The box around the differing pixels, in pixels from the top left (empty when none differ).
    int left = 0, top = 0, right = -1, bottom = -1;
    // The differing pixels marked: magenta over a faded copy of `after`.
    Picture marked;
};

Difference compare(const Picture& before, const Picture& after);

}  // namespace picdiff
