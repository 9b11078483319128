// Clips prepared for the stereo device: copied exactly at their own rate, resampled for pitch.

#include <gtest/gtest.h>

#include "platform/audio/ClipResampler.h"

namespace {

ef::AudioClip ramp(int frames, int rate) {
    ef::AudioClip clip;
    clip.sampleRate = rate;
    for (int i = 0; i < frames; ++i) clip.samples.push_back(static_cast<std::int16_t>(i * 100));
    return clip;
}

TEST(ClipResampler, AtItsOwnRateAMonoClipIsCopiedToBothSides) {
    const std::vector<std::int16_t> out = ef::resampleToStereo(ramp(5, 44100), 1.0f, 44100);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 100, 100, 200, 200, 300, 300, 400, 400}));
}

TEST(ClipResampler, PitchAndRateChangeTheLengthAndInterpolateBetweenSamples) {
    struct Case {
        float pitch;
        int outputRate;
        std::size_t frames;   // expected output frames
        std::int16_t second;  // expected second output sample (left)
    };
    // A 101-frame ramp at 44.1 kHz: an octave up takes every other frame; a rate of 88.2 kHz doubles them.
    for (const Case& c : {Case{2.0f, 44100, 51, 200}, Case{1.0f, 88200, 201, 50}, Case{0.5f, 44100, 201, 50},
                          Case{1.25f, 44100, 81, 125}}) {
        const std::vector<std::int16_t> out = ef::resampleToStereo(ramp(101, 44100), c.pitch, c.outputRate);
        ASSERT_EQ(out.size(), 2 * c.frames) << c.pitch << " " << c.outputRate;
        EXPECT_EQ(out[2], c.second);
        EXPECT_EQ(out[3], c.second) << "both sides";
        EXPECT_LE(out[out.size() - 2], 10000) << "never past the last frame";
    }
}

}  // namespace
