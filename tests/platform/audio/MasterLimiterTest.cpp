// The master limiter: whatever comes in, nothing goes out above the ceiling; a signal under the ceiling
// comes out untouched, only delayed; the gain never steps by more than one look-ahead's share per sample
// (no click), and it recovers after a peak within a few release times.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/MasterLimiter.h"

namespace {

constexpr int kRate = 44100;

// A deterministic loud, jagged signal: two tones and a noise of `size` times full scale, with silences.
std::vector<float> loudSignal(float size, int samples) {
    std::vector<float> out(static_cast<std::size_t>(samples));
    std::uint32_t state = 12345;
    for (int i = 0; i < samples; ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        const float t = static_cast<float>(i) / kRate;
        const bool silent = (i / 4000) % 3 == 2;
        out[static_cast<std::size_t>(i)] = silent
                                               ? 0.0f
                                               : size * (0.5f * std::sin(t * 440.0f * 6.2832f) +
                                                         0.3f * std::sin(t * 97.0f * 6.2832f) + 0.2f * noise);
    }
    return out;
}

TEST(MasterLimiter, NothingPassesTheCeilingHoweverLoud) {
    for (const float size : {1.0f, 2.0f, 8.0f, 40.0f}) {
        SCOPED_TRACE(size);
        ef::MasterLimiter limiter(kRate);
        float loudest = 0.0f;
        for (const float sample : loudSignal(size, kRate))
            loudest = std::max(loudest, std::abs(limiter.process(sample)));
        EXPECT_LE(loudest, limiter.ceiling());
        EXPECT_GT(loudest, limiter.ceiling() * 0.9f) << "turned down to the ceiling, not far below it";
    }
    EXPECT_NEAR(ef::MasterLimiter(kRate).ceiling(), 0.8913f, 1e-4f) << "-1 dBFS";
}

TEST(MasterLimiter, AQuietSignalComesOutUntouchedOnlyDelayed) {
    ef::MasterLimiter limiter(kRate);
    const std::vector<float> in = loudSignal(0.85f, 20000);  // peaks just under the ceiling
    std::vector<float> out;
    out.reserve(in.size());
    for (const float sample : in) out.push_back(limiter.process(sample));
    const auto delay = static_cast<std::size_t>(limiter.delay());
    EXPECT_EQ(delay, 87u) << "two milliseconds at 44.1 kHz";
    for (std::size_t i = delay; i < in.size(); ++i) ASSERT_EQ(out[i], in[i - delay]) << i;
}

TEST(MasterLimiter, TheGainGlidesDownBeforeAPeakAndRecoversAfterIt) {
    ef::MasterLimiter limiter(kRate);
    std::vector<float> gains;
    const int peakAt = 1000;
    for (int i = 0; i < kRate; ++i) {
        const float sample = i >= peakAt && i < peakAt + 200 ? 4.0f : 0.1f;  // a loud 4.5 ms hit
        const float out = limiter.process(sample);
        gains.push_back(limiter.gain());
        const int heard = i - limiter.delay();  // the input sample coming out now
        if (heard >= peakAt && heard < peakAt + 200) {
            EXPECT_LE(std::abs(out), limiter.ceiling());
        }
    }
    float steepest = 0.0f;
    for (std::size_t i = 1; i < gains.size(); ++i)
        steepest = std::max(steepest, std::abs(gains[i] - gains[i - 1]));
    EXPECT_LE(steepest, 1.0f / static_cast<float>(limiter.delay() + 1) + 1e-6f);
    EXPECT_NEAR(*std::min_element(gains.begin(), gains.end()), limiter.ceiling() / 4.0f, 1e-3f);
    // Five release times (0.6 s) after the hit, the gain is back within 1% of whole.
    EXPECT_GT(gains[static_cast<std::size_t>(peakAt + 200 + limiter.delay() + kRate * 6 / 10)], 0.99f);
}

}  // namespace
