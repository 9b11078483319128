/*
 * Builds each output sample by adding the next frame of the music and of every voice, each scaled
 * by its gain, then measures the sum, limits it and rounds it to 16 bits. Starting a sound
 * replaces its whole track, so its position restarts at 0. A track that has run out adds zero but
 * keeps its buffer until it is replaced or released.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace ef {

namespace {

constexpr float kFullScale = 32768.0f;  // a 16-bit sample's size at full scale
constexpr float kLargest = 32767.0f;    // the largest 16-bit sample

}  // namespace

// A negative count becomes 0, since the cast would turn it into a huge size; every voice number is
// then ignored.
VoiceMixer::VoiceMixer(int voices) : voices_(static_cast<std::size_t>(std::max(voices, 0))) {}

void VoiceMixer::playVoice(int voice, std::vector<std::int16_t> frames, float gain) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size())) return;
    voices_[static_cast<std::size_t>(voice)] = Track{std::move(frames), 0, gain, false};
}

void VoiceMixer::setVoiceGain(int voice, float gain) {
    if (voice >= 0 && voice < static_cast<int>(voices_.size()))
        voices_[static_cast<std::size_t>(voice)].gain = gain;
}

bool VoiceMixer::voicePlaying(int voice) const {
    return voice >= 0 && voice < static_cast<int>(voices_.size()) &&
           !voices_[static_cast<std::size_t>(voice)].finished();
}

void VoiceMixer::releaseFinished() {
    for (Track& voice : voices_) {
        if (voice.finished() && !voice.frames.empty()) voice = Track{};
    }
}

void VoiceMixer::playMusic(std::vector<std::int16_t> frames, float gain) {
    music_ = Track{std::move(frames), 0, gain, true};
}

void VoiceMixer::setMusicGain(float gain) {
    music_.gain = gain;
}

void VoiceMixer::stopMusic() {
    music_ = Track{};
}

float VoiceMixer::take(Track& track) {
    if (track.finished()) return 0.0f;
    const float sample = static_cast<float>(track.frames[track.next]) / kFullScale * track.gain;
    // The wrap happens as the last frame is taken, so a loop has no gap. Without looping, `next`
    // stays at the size, which is what finished() tests.
    if (++track.next == track.frames.size() && track.loops) track.next = 0;
    return sample;
}

float VoiceMixer::nextSum() {
    float sum = take(music_);
    for (Track& voice : voices_) sum += take(voice);
    return sum;
}

void VoiceMixer::mix(std::span<std::int16_t> out) {
    // Returning before any track is read keeps the positions, the limiter and the levels as they
    // were.
    if (paused_) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    const float ceiling = limiter_.ceiling();
    for (std::int16_t& sample : out) {
        const float sum = nextSum();
        const float size = std::abs(sum);
        levels_.loudest = std::max(levels_.loudest, size);
        if (size > ceiling) ++levels_.overCeiling;
        if (size * kFullScale > kLargest) ++levels_.overFullScale;
        const float limited = limiter_.process(sum);
        // Reading divides by 32768 but writing multiplies by 32767, so 1.0 becomes 32767 and fits;
        // the clamp bounds whatever the limiter returns before the narrowing cast.
        sample = static_cast<std::int16_t>(std::lround(std::clamp(limited * kLargest, -kLargest, kLargest)));
    }
    levels_.samples += static_cast<std::int64_t>(out.size());
}

}  // namespace ef
