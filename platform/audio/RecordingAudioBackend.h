#pragma once
// The null audio backend: no device, nothing heard; it keeps a list of what it was asked to do. Headless
// runs and tests use it (it is the audio service's backend until another is installed). It needs no
// samples, so clips read for it hold only their format and length.

#include <cstddef>
#include <deque>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace ef {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Request {
        enum class Kind { Voice, VoiceGain, Music, MusicGain, StopMusic, Pause, Resume };
        Kind kind;
        int voice = -1;      // Voice and VoiceGain
        std::string clip;    // Voice and Music: the clip's name
        float pitch = 1.0f;  // Voice
        float gain = 0.0f;   // Voice, VoiceGain, Music, MusicGain
    };
    // Requests kept at most; older ones are forgotten first (a long headless run stays small).
    static constexpr std::size_t kKeep = 4096;

    void playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch, float gain) override;
    void setVoiceGain(int voice, float gain) override;
    void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) override;
    void setMusicGain(float gain) override;
    void stopMusic() override;
    void setPaused(bool paused) override;
    bool playsSamples() const override { return false; }

    // The requests so far, oldest first (at most kKeep).
    const std::deque<Request>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    void keep(Request request);

    std::deque<Request> requests_;
};

}  // namespace ef
