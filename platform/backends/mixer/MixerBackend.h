#pragma once
// The sound device through SDL_mixer (opened with the first device, see MixerLibrary.h): mono 16-bit at
// 44.1 kHz (the clips are mono). SDL_mixer opens the device and calls back for every block it plays; the
// block is our own mix (VoiceMixer: every voice and the music loop, summed through the master limiter), so
// the speaker gets exactly what a capture records. Each play resamples its clip for its pitch on the main
// thread before the mix takes it. The calls are made on the main thread; SDL mixes on its own audio thread,
// and a lock keeps the two apart.

#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/core/Result.h"

namespace ef {

struct MixerLibrary;

class MixerBackend final : public AudioBackend {
public:
    static constexpr int kRate = VoiceMixer::kRate;

    // Opens the default sound device (SDL_AUDIODRIVER chooses the driver; "dummy" mixes into nothing).
    // An error says why when there is no device.
    static Result<std::unique_ptr<MixerBackend>> open();
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    void playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch, float gain) override;
    void setVoiceGain(int voice, float gain) override;
    void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) override;
    void setMusicGain(float gain) override;
    void stopMusic() override;
    void setPaused(bool paused) override;
    void update(float frameSeconds) override;

    // What the device is playing now (for tests).
    bool voicePlaying(int voice) const;
    bool musicPlaying() const;
    bool paused() const;
    VoiceMixer::Levels levels() const;

private:
    explicit MixerBackend(const MixerLibrary& mix);
    // SDL_mixer's callback on the audio thread: fills `bytes` of the device's block with the mix.
    static void fillBlock(void* backend, unsigned char* stream, int bytes);

    const MixerLibrary& mix_;
    mutable std::mutex lock_;  // held by the audio thread while it mixes, and by every call into mixer_
    VoiceMixer mixer_;
};

}  // namespace ef
