// Clips prepared for the device: copied exactly at their own rate, resampled for pitch, mixed down.

#include <gtest/gtest.h>

#include "platform/audio/ClipResampler.h"

namespace {

ef::AudioClip ramp(int frames, int rate) {
    ef::AudioClip clip;
    clip.sampleRate = rate;
    for (int i = 0; i < frames; ++i) clip.samples.push_back(static_cast<std::int16_t>(i * 100));
    return clip;
}

TEST(ClipResampler, AtItsOwnRateAClipIsCopiedAndAStereoOneMixedDown) {
    EXPECT_EQ(ef::resampleToMono(ramp(5, 44100), 1.0f, 44100),
              (std::vector<std::int16_t>{0, 100, 200, 300, 400}));
    ef::AudioClip stereo;
    stereo.channels = 2;
    stereo.samples = {100, 300, -1000, 1000, 32767, 32767};
    EXPECT_EQ(ef::resampleToMono(stereo, 1.0f, 44100), (std::vector<std::int16_t>{200, 0, 32767}));
}

TEST(ClipResampler, PitchAndRateChangeTheLengthAndInterpolateBetweenSamples) {
    struct Case {
        float pitch;
        int outputRate;
        std::size_t frames;   // expected output frames
        std::int16_t second;  // expected second output sample
    };
    // A 101-frame ramp at 44.1 kHz: an octave up takes every other frame; a rate of 88.2 kHz doubles them.
    for (const Case& c : {Case{2.0f, 44100, 51, 200}, Case{1.0f, 88200, 201, 50}, Case{0.5f, 44100, 201, 50},
                          Case{1.25f, 44100, 81, 125}}) {
        const std::vector<std::int16_t> out = ef::resampleToMono(ramp(101, 44100), c.pitch, c.outputRate);
        ASSERT_EQ(out.size(), c.frames) << c.pitch << " " << c.outputRate;
        EXPECT_EQ(out[1], c.second);
        EXPECT_LE(out.back(), 10000) << "never past the last frame";
        EXPECT_GE(out.back(), 9900);
    }
}

}  // namespace
