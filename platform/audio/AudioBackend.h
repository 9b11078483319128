#pragma once
// What the audio service asks of a sound device: effects on numbered voices, one looping music track, a
// pause of everything. The service decides which voice a sound takes, its pitch and gain; a backend only
// makes it heard. Main thread only.

#include <memory>

#include "platform/audio/AudioClip.h"

namespace ef {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts `clip` on `voice` (0 .. AudioService::kVoices - 1), cutting whatever that voice played.
    // `pitch` is a playback-rate factor (1 = as recorded; 1.08 is 8% higher and shorter), `gain` linear 0..1.
    virtual void playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch,
                           float gain) = 0;
    // Changes the gain of what `voice` plays now.
    virtual void setVoiceGain(int voice, float gain) = 0;
    // Starts `clip` as the music, looping without a gap until stopped; replaces any music playing.
    virtual void playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) = 0;
    virtual void setMusicGain(float gain) = 0;
    virtual void stopMusic() = 0;
    // Pauses (true) or resumes everything: the music and the effects in flight.
    virtual void setPaused(bool paused) = 0;
    // Once per frame, at its end: release what has finished playing; `frameSeconds` of the world's time
    // have passed (a backend that mixes in step with the frames mixes that long).
    virtual void update(float /*frameSeconds*/) {}
    // Whether it needs the clips' samples. A device does; a backend that only notes what it is asked
    // does not, and the service then keeps each clip's format and length only.
    virtual bool playsSamples() const { return true; }
};

}  // namespace ef
