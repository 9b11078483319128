// The mix: voices and the music summed at their gains through the master limiter (loud sums stay under
// -1 dBFS and are counted, a lone voice passes at its gain), the music looping without a gap, the pause
// as silence that keeps every voice's place; and the capture backend mixing the world's frames in step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/CaptureAudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace {

std::vector<std::int16_t> constant(std::int16_t value, int frames) {
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames), value);
}

std::vector<std::int16_t> mixed(ef::VoiceMixer& mixer, int samples) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(samples));
    mixer.mix(out);
    return out;
}

int loudest(const std::vector<std::int16_t>& samples) {
    int most = 0;
    for (const std::int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
    return most;
}

TEST(VoiceMixer, LoudSumsStayUnderTheCeilingAndAreCounted) {
    ef::VoiceMixer mixer(4);
    for (int v = 0; v < 4; ++v) mixer.playVoice(v, constant(20000, 2000), 1.0f);  // together 2.4 x full scale
    const std::vector<std::int16_t> out = mixed(mixer, 3000);
    EXPECT_LE(loudest(out), static_cast<int>(std::lround(mixer.ceiling() * 32767.0f)));
    EXPECT_GT(loudest(out), 29000) << "limited to the ceiling, not muted";
    EXPECT_NEAR(mixer.levels().loudest, 80000.0f / 32768.0f, 1e-3f);
    EXPECT_EQ(mixer.levels().overFullScale, 2000);
    EXPECT_EQ(mixer.levels().overCeiling, 2000);
    EXPECT_EQ(mixer.levels().samples, 3000);
}

TEST(VoiceMixer, ALoneVoicePassesAtItsGainAndEnds) {
    ef::VoiceMixer mixer(2);
    mixer.playVoice(1, constant(10000, 1000), 0.5f);
    const std::vector<std::int16_t> out = mixed(mixer, 2000);
    const int delay = 87;  // the limiter's look-ahead
    EXPECT_EQ(out[static_cast<std::size_t>(delay - 1)], 0);
    EXPECT_NEAR(out[static_cast<std::size_t>(delay + 500)], 5000, 1);
    EXPECT_EQ(out[static_cast<std::size_t>(delay + 1000)], 0);
    EXPECT_FALSE(mixer.voicePlaying(1));
    EXPECT_EQ(mixer.levels().overCeiling, 0);
}

TEST(VoiceMixer, MusicLoopsWithoutAGapAndThePauseKeepsItsPlace) {
    ef::VoiceMixer mixer(1);
    std::vector<std::int16_t> loop(100);
    for (int i = 0; i < 100; ++i) loop[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 100);
    mixer.playMusic(loop, 1.0f);
    const std::vector<std::int16_t> first = mixed(mixer, 187);  // the look-ahead, then one whole loop
    mixer.setPaused(true);
    EXPECT_EQ(loudest(mixed(mixer, 500)), 0) << "silence while paused";
    mixer.setPaused(false);
    const std::vector<std::int16_t> after = mixed(mixer, 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_NEAR(first[static_cast<std::size_t>(87 + i)], i * 100, 1) << i;
        EXPECT_NEAR(after[static_cast<std::size_t>(i)], i * 100, 1) << "on where the pause held it, " << i;
    }
    mixer.stopMusic();
    EXPECT_FALSE(mixer.musicPlaying());
}

TEST(CaptureAudioBackend, MixesEachFramesLengthInStep) {
    ef::CaptureAudioBackend capture;
    auto clip = std::make_shared<ef::AudioClip>();
    clip->name = "tone.wav";
    clip->samples = constant(8000, 4410);  // 0.1 s
    capture.playVoice(0, clip, 1.0f, 0.5f);
    for (int frame = 0; frame < 60; ++frame) capture.update(1.0f / 60.0f);
    ASSERT_EQ(capture.samples().size(), 44100u) << "a second of frames is a second of samples";
    EXPECT_NEAR(capture.samples()[1000], 4000, 1);
    EXPECT_EQ(capture.samples()[10000], 0);
    EXPECT_EQ(capture.clip().frameCount(), 44100u);
    EXPECT_EQ(capture.clip().sampleRate, 44100);
}

}  // namespace
