#pragma once
// AudioClip: a sound held in memory as 16-bit PCM, as read from a clip file of data/audio/. A clip read
// for a backend that plays nothing holds its format and length only (no samples).

#include <cstdint>
#include <string>
#include <vector>

namespace ef {

struct AudioClip {
    std::string name;                   // the file name it was read from ("coin.ogg"), for messages
    int sampleRate = 44100;             // frames per second
    int channels = 1;                   // 1 (mono) or 2 (interleaved left, right)
    std::vector<std::int16_t> samples;  // interleaved; empty when only the file's header was read
    std::size_t framesInFile = 0;       // the file's length in frames, set by the readers

    bool hasSamples() const { return !samples.empty(); }
    // Frames of the samples held, or of the file when only its header was read.
    std::size_t frameCount() const {
        if (!hasSamples()) return framesInFile;
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Length at the clip's own rate, seconds.
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

}  // namespace ef
