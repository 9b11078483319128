/*
 * Turns each playback call into a Request appended to one bounded list. Fields that a kind of
 * request does not use get neutral values, such as voice -1 or pitch 1.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace ef {

using Kind = RecordingAudioBackend::Request::Kind;

void RecordingAudioBackend::keep(Request request) {
    // Requests are added one at a time, so dropping one at exactly kKeep is enough to hold the
    // bound.
    if (requests_.size() == kKeep) requests_.pop_front();
    requests_.push_back(std::move(request));
}

void RecordingAudioBackend::playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch,
                                      float gain) {
    // A null clip is recorded with an empty name.
    keep({Kind::Voice, voice, clip ? clip->name : std::string(), pitch, gain});
}

void RecordingAudioBackend::setVoiceGain(int voice, float gain) {
    keep({Kind::VoiceGain, voice, {}, 1.0f, gain});
}

void RecordingAudioBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) {
    keep({Kind::Music, -1, clip ? clip->name : std::string(), 1.0f, gain});
}

void RecordingAudioBackend::setMusicGain(float gain) {
    keep({Kind::MusicGain, -1, {}, 1.0f, gain});
}

void RecordingAudioBackend::stopMusic() {
    keep({Kind::StopMusic, -1, {}, 1.0f, 0.0f});
}

void RecordingAudioBackend::setPaused(bool paused) {
    keep({paused ? Kind::Pause : Kind::Resume, -1, {}, 1.0f, 0.0f});
}

}  // namespace ef
