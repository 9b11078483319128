#pragma once
// MasterLimiter: the last stage of the mix, a look-ahead peak limiter with a hard ceiling. Every sample
// leaves it at most `ceiling` in size (−1 dBFS by default), however loud the sum of the voices before it.
//
// How: the signal is delayed by the look-ahead. The gain each sample needs (ceiling / |sample|, at most 1)
// is taken as the smallest over the look-ahead window, recovers towards 1 with the release time, and is
// then averaged over the window again. Each averaged gain that meets a delayed sample is made only of
// values no larger than what that sample needs, so the output never passes the ceiling, and the gain
// falls smoothly over the whole look-ahead instead of jumping (no click at the onset of a loud hit).

#include <vector>

namespace ef {

class MasterLimiter {
public:
    static constexpr float kCeilingDecibels = -1.0f;
    static constexpr float kLookAheadSeconds = 0.002f;  // the gain's fall before a peak; also the delay
    static constexpr float kReleaseSeconds = 0.12f;     // the gain's recovery after a peak (time constant)

    explicit MasterLimiter(int sampleRate, float ceilingDecibels = kCeilingDecibels);

    // One sample in (linear, 1 = full scale), the sample from `delay()` samples ago out, limited.
    float process(float sample);

    int delay() const { return window_ - 1; }   // samples
    float ceiling() const { return ceiling_; }  // linear
    float gain() const { return lastGain_; }    // the gain applied to the last sample out (1 = untouched)

private:
    float neededGain(float sample) const;

    int window_;                  // samples of look-ahead
    float ceiling_;               // linear
    float release_;               // per sample: the share of the way back to 1 the gain recovers
    std::vector<float> delayed_;  // the last `window_` input samples, a ring
    std::vector<float> needs_;    // the gain each of them needs, a ring
    std::vector<float> held_;     // the held-and-released gain of the last `window_` samples, a ring
    int at_ = 0;                  // ring position of the newest sample
    double heldSum_ = 0.0;        // sum of held_
    float released_ = 1.0f;       // the held gain, recovering
    float lastGain_ = 1.0f;
};

}  // namespace ef
