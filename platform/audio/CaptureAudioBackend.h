#pragma once
// The capture backend: the mix a sound device would play, made in step with the world's frames instead of
// a device's clock and kept in memory (mono 16-bit at VoiceMixer::kRate). Headless runs use it to record
// what a player would hear (the runner's --capture-audio), deterministically: the same run gives the same
// samples. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace ef {

class CaptureAudioBackend final : public AudioBackend {
public:
    CaptureAudioBackend();

    void playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch, float gain) override;
    void setVoiceGain(int voice, float gain) override;
    void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) override;
    void setMusicGain(float gain) override;
    void stopMusic() override;
    void setPaused(bool paused) override;
    // Mixes the frame's length of samples.
    void update(float frameSeconds) override;

    // Everything mixed so far, oldest first.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // The mix as a clip (for writing it as a WAV file).
    AudioClip clip() const;
    // What the sum did before the limiter.
    const VoiceMixer::Levels& levels() const { return mixer_.levels(); }

private:
    VoiceMixer mixer_;
    std::vector<std::int16_t> samples_;
    double owed_ = 0.0;  // samples of time that has passed but is not mixed yet (a fraction)
};

}  // namespace ef
