#pragma once
// The sound device through SDL_mixer (opened with the first device, see MixerLibrary.h): mono 16-bit at 44.1
// kHz (the clips are mono), one mixer channel per voice plus one for the music loop. Each play resamples its
// clip for its pitch into a buffer that lives until the voice is reused or has finished. Main thread only;
// SDL mixes on its own audio thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Result.h"

struct Mix_Chunk;

namespace ef {

struct MixerLibrary;

class MixerBackend final : public AudioBackend {
public:
    static constexpr int kRate = 44100;  // Hz, the clips' own rate: music needs no resampling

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
    void update() override;

private:
    static constexpr int kMusicChannel = AudioService::kVoices;

    struct Channel {
        std::vector<std::int16_t> frames;  // mono at kRate; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    explicit MixerBackend(const MixerLibrary& mix) : mix_(mix) {}
    void start(int channel, std::vector<std::int16_t> frames, float gain, int loops);
    void release(int channel);

    const MixerLibrary& mix_;
    std::array<Channel, AudioService::kVoices + 1> channels_;
};

}  // namespace ef
