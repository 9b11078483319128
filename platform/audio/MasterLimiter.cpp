#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/FloatMath.h"

namespace ef {

MasterLimiter::MasterLimiter(int sampleRate, float ceilingDecibels)
    : window_(std::max(1, static_cast<int>(std::lround(kLookAheadSeconds * static_cast<float>(sampleRate))))),
      ceiling_(math::pow(10.0f, ceilingDecibels / 20.0f)),
      release_(1.0f - math::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))),
      delayed_(static_cast<std::size_t>(window_), 0.0f),
      needs_(static_cast<std::size_t>(window_), 1.0f),
      held_(static_cast<std::size_t>(window_), 1.0f),
      heldSum_(static_cast<double>(window_)) {}

float MasterLimiter::neededGain(float sample) const {
    const float size = std::abs(sample);
    return size > ceiling_ ? ceiling_ / size : 1.0f;
}

float MasterLimiter::process(float sample) {
    at_ = (at_ + 1) % window_;  // the slot of the sample leaving the window becomes the newest
    const auto newest = static_cast<std::size_t>(at_);
    delayed_[newest] = sample;
    needs_[newest] = neededGain(sample);
    // A plain scan: the window is short (88 samples at 44.1 kHz).
    const float smallestNeed = *std::min_element(needs_.begin(), needs_.end());

    released_ = std::min(smallestNeed, released_ + (1.0f - released_) * release_);
    heldSum_ += static_cast<double>(released_) - static_cast<double>(held_[newest]);
    held_[newest] = released_;
    // Summed afresh once a window, so that no rounding builds up over a long run.
    if (at_ == 0) heldSum_ = std::accumulate(held_.begin(), held_.end(), 0.0);
    lastGain_ = static_cast<float>(heldSum_ / static_cast<double>(window_));

    const float out = delayed_[static_cast<std::size_t>((at_ + 1) % window_)] * lastGain_;
    // The averaged gain already holds the ceiling; the clamp only absorbs the running sum's rounding.
    return std::clamp(out, -ceiling_, ceiling_);
}

}  // namespace ef
