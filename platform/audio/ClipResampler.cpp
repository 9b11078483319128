/*
 * Turns a clip into mono 16-bit samples in two steps: monoOf folds the channels into one, then
 * resampleToMono walks that copy in fixed-point steps and interpolates between neighbouring
 * frames. An empty clip, or a pitch or output rate not above zero, gives an empty result.
 */
#include "platform/audio/ClipResampler.h"

#include <cmath>

namespace ef {

namespace {

constexpr int kFractionBits = 32;  // source positions are 32.32 fixed point
constexpr std::uint64_t kOne = std::uint64_t{1} << kFractionBits;

std::vector<std::int16_t> monoOf(const AudioClip& clip) {
    if (clip.channels == 1) return clip.samples;
    std::vector<std::int16_t> mono(clip.frameCount());
    for (std::size_t f = 0; f < mono.size(); ++f) {
        // The sum is taken as int, so two loud samples cannot wrap before the halving.
        mono[f] = static_cast<std::int16_t>((clip.samples[2 * f] + clip.samples[2 * f + 1]) / 2);
    }
    return mono;
}

}  // namespace

std::vector<std::int16_t> resampleToMono(const AudioClip& clip, float pitch, int outputRate) {
    std::vector<std::int16_t> source = monoOf(clip);
    if (source.empty() || pitch <= 0.0f || outputRate <= 0) return {};
    // Source frames advanced per output frame.
    const auto step = static_cast<std::uint64_t>(
        std::llround(static_cast<double>(clip.sampleRate) * pitch / outputRate * static_cast<double>(kOne)));
    if (step == kOne) return source;
    const std::uint64_t last = static_cast<std::uint64_t>(source.size() - 1) << kFractionBits;
    // One output for each step that lands at or before the last frame: 5 frames at a step of 1.5
    // give 4 / 1.5 = 2, plus 1, so 3 samples, at 0, 1.5 and 3.
    std::vector<std::int16_t> out(static_cast<std::size_t>(last / step) + 1);
    source.push_back(source.back());  // the last frame's neighbour: no bounds test in the loop
    const std::int16_t* in = source.data();
    std::uint64_t position = 0;
    for (std::int16_t& sample : out) {
        const auto index = static_cast<std::size_t>(position >> kFractionBits);
        const auto fraction = static_cast<std::int32_t>((position >> 16) & 0xFFFF);  // 16 bits are plenty
        const std::int32_t a = in[index];
        const std::int32_t b = in[index + 1];
        sample = static_cast<std::int16_t>(a + (((b - a) * fraction) >> 16));
        position += step;
    }
    return out;
}

}  // namespace ef
