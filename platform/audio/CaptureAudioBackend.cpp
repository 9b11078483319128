/*
 * Records the game's mix instead of playing it. Play and gain calls go straight to the mixer, with
 * clips first resampled to mono at its rate. Each update() then appends that frame's samples to
 * one growing buffer, which clip() copies out.
 */
#include "platform/audio/CaptureAudioBackend.h"

#include <cmath>
#include <span>

#include "platform/audio/AudioService.h"
#include "platform/audio/ClipResampler.h"

namespace ef {

CaptureAudioBackend::CaptureAudioBackend() : mixer_(AudioService::kVoices) {}

void CaptureAudioBackend::playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch,
                                    float gain) {
    // A null clip never reaches the mixer, so the voice is left as it was.
    if (clip) mixer_.playVoice(voice, resampleToMono(*clip, pitch, VoiceMixer::kRate), gain);
}

void CaptureAudioBackend::setVoiceGain(int voice, float gain) {
    mixer_.setVoiceGain(voice, gain);
}

void CaptureAudioBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) {
    if (clip) mixer_.playMusic(resampleToMono(*clip, 1.0f, VoiceMixer::kRate), gain);
}

void CaptureAudioBackend::setMusicGain(float gain) {
    mixer_.setMusicGain(gain);
}

void CaptureAudioBackend::stopMusic() {
    mixer_.stopMusic();
}

void CaptureAudioBackend::setPaused(bool paused) {
    mixer_.setPaused(paused);
}

void CaptureAudioBackend::update(float frameSeconds) {
    owed_ += static_cast<double>(frameSeconds) * VoiceMixer::kRate;
    // Only whole samples can be mixed, so the fraction stays owed and frame lengths do not drift:
    // with 735.4 owed, 735 are mixed and 0.4 carries over.
    const double whole = std::floor(owed_);
    owed_ -= whole;
    const std::size_t from = samples_.size();
    samples_.resize(from + static_cast<std::size_t>(whole));
    mixer_.mix(std::span<std::int16_t>(samples_).subspan(from));
    mixer_.releaseFinished();
}

AudioClip CaptureAudioBackend::clip() const {
    AudioClip clip;
    clip.name = "capture.wav";
    clip.sampleRate = VoiceMixer::kRate;
    clip.channels = 1;
    clip.samples = samples_;
    clip.framesInFile = samples_.size();
    return clip;
}

}  // namespace ef
