#pragma once
// VoiceMixer: the sum a listener hears. It holds what each effect voice and the music loop play (mono
// 16-bit at kRate, already resampled for pitch), adds them at their gains and sends the sum through the
// master limiter into 16-bit samples that never pass −1 dBFS. Every backend that makes sound mixes with
// it (the sound device, the capture), so a capture records what the speaker gets. Not thread-safe: a
// device mixing on its own thread locks around every call.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/MasterLimiter.h"

namespace ef {

class VoiceMixer {
public:
    static constexpr int kRate = 44100;  // Hz, the clips' own rate: music needs no resampling

    // What the sum of the voices did before the limiter, for reports and tests (linear, 1 = full scale).
    struct Levels {
        float loudest = 0.0f;            // the largest sample of the sum
        std::int64_t overCeiling = 0;    // samples of the sum louder than the limiter's ceiling
        std::int64_t overFullScale = 0;  // samples of the sum that would have clipped without the limiter
        std::int64_t samples = 0;        // samples mixed (silence while paused not counted)
    };

    explicit VoiceMixer(int voices);

    // Starts `frames` on `voice` (0 .. voices - 1) at linear `gain`, cutting what it played.
    void playVoice(int voice, std::vector<std::int16_t> frames, float gain);
    void setVoiceGain(int voice, float gain);
    // True while `voice` has samples left to play.
    bool voicePlaying(int voice) const;
    // Frees the buffers of the voices that have finished.
    void releaseFinished();

    // Loops `frames` as the music, without a gap, until stopped.
    void playMusic(std::vector<std::int16_t> frames, float gain);
    void setMusicGain(float gain);
    void stopMusic();
    bool musicPlaying() const { return !music_.frames.empty(); }

    // Paused, the mix is silence and every voice keeps its place.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // Mixes the next out.size() samples.
    void mix(std::span<std::int16_t> out);

    const Levels& levels() const { return levels_; }
    float ceiling() const { return limiter_.ceiling(); }

private:
    struct Track {
        std::vector<std::int16_t> frames;
        std::size_t next = 0;  // the next frame to play
        float gain = 1.0f;     // linear
        bool loops = false;
        bool finished() const { return next >= frames.size(); }
    };

    float nextSum();
    static float take(Track& track);

    std::vector<Track> voices_;
    Track music_;
    MasterLimiter limiter_{kRate};
    bool paused_ = false;
    Levels levels_;
};

}  // namespace ef
