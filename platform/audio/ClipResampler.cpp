#include "platform/audio/ClipResampler.h"

#include <cmath>

namespace ef {

namespace {

std::int16_t sampleAt(const AudioClip& clip, std::size_t frame, int side) {
    const std::size_t channel = clip.channels == 2 ? static_cast<std::size_t>(side) : 0;
    return clip.samples[frame * static_cast<std::size_t>(clip.channels) + channel];
}

}  // namespace

std::vector<std::int16_t> resampleToStereo(const AudioClip& clip, float pitch, int outputRate) {
    const std::size_t frames = clip.frameCount();
    std::vector<std::int16_t> out;
    if (frames == 0 || pitch <= 0.0f || outputRate <= 0) return out;
    // Source frames advanced per output frame.
    const double step = static_cast<double>(clip.sampleRate) * pitch / outputRate;
    if (step == 1.0) {
        out.resize(frames * 2);
        for (std::size_t f = 0; f < frames; ++f) {
            out[2 * f] = sampleAt(clip, f, 0);
            out[2 * f + 1] = sampleAt(clip, f, 1);
        }
        return out;
    }
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames - 1) / step)) + 1;
    out.resize(outFrames * 2);
    for (std::size_t o = 0; o < outFrames; ++o) {
        const double position = static_cast<double>(o) * step;
        const auto f = static_cast<std::size_t>(position);
        const double t = position - static_cast<double>(f);
        const std::size_t g = f + 1 < frames ? f + 1 : f;
        for (int side = 0; side < 2; ++side) {
            const double a = sampleAt(clip, f, side);
            const double b = sampleAt(clip, g, side);
            out[2 * o + static_cast<std::size_t>(side)] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    return out;
}

}  // namespace ef
