/*
 * Plays sound by letting SDL_mixer's audio thread pull blocks from a VoiceMixer that the main
 * thread controls. Opening loads the library, starts SDL audio, opens the device and only then
 * hooks the callback; destruction undoes this in reverse. Clips are resampled to mono frames
 * before they are handed to the mixer, and each access to the mixer after construction holds the
 * lock.
 */
#include "platform/backends/mixer/MixerBackend.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <span>

#include "platform/audio/AudioService.h"
#include "platform/audio/ClipResampler.h"
#include "platform/backends/mixer/MixerLibrary.h"

namespace ef {

namespace {
constexpr int kBufferFrames = 1024;  // the device's mixing block: about 23 ms at 44.1 kHz
}  // namespace

Result<std::unique_ptr<MixerBackend>> MixerBackend::open() {
    const Result<const MixerLibrary*> library = mixerLibrary();
    if (!library) return library.error();
    const MixerLibrary* mix = library.value();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error::because(SDL_GetError());
    // Mono, and no format changes allowed: SDL converts to whatever the hardware wants, and the mix stays
    // in the format it is made in.
    if (mix->openAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
        // The message is copied before the subsystem is shut down, since that call could change
        // SDL's error.
        Error failed = Error::because(SDL_GetError());  // SDL_mixer reports through SDL's error
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    auto backend = std::unique_ptr<MixerBackend>(new MixerBackend(*mix));
    // The callback keeps this raw address. Moving the unique_ptr does not move the object, so the
    // address holds until the destructor unhooks it.
    mix->hookMusic(&MixerBackend::fillBlock, backend.get());
    return Result<std::unique_ptr<MixerBackend>>(std::move(backend));
}

MixerBackend::MixerBackend(const MixerLibrary& mix) : mix_(mix), mixer_(AudioService::kVoices) {}

MixerBackend::~MixerBackend() {
    mix_.hookMusic(nullptr, nullptr);  // returns once the audio thread is out of the callback
    mix_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::fillBlock(void* backend, unsigned char* stream, int bytes) {
    auto& self = *static_cast<MixerBackend*>(backend);
    // The length comes in bytes: a mono block of 1024 frames is 2048 bytes, so 1024 samples.
    const std::span<std::int16_t> block(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    const std::lock_guard hold(self.lock_);
    self.mixer_.mix(block);
}

void MixerBackend::playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch,
                             float gain) {
    // A null clip leaves whatever the voice is playing untouched.
    if (!clip) return;
    // Resampling a whole clip under the lock would make the audio thread wait and could leave the
    // device short of sound.
    std::vector<std::int16_t> frames = resampleToMono(*clip, pitch, kRate);  // outside the lock
    const std::lock_guard hold(lock_);
    mixer_.playVoice(voice, std::move(frames), gain);
}

void MixerBackend::setVoiceGain(int voice, float gain) {
    const std::lock_guard hold(lock_);
    mixer_.setVoiceGain(voice, gain);
}

void MixerBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) {
    if (!clip) return;
    std::vector<std::int16_t> frames = resampleToMono(*clip, 1.0f, kRate);
    const std::lock_guard hold(lock_);
    mixer_.playMusic(std::move(frames), gain);
}

void MixerBackend::setMusicGain(float gain) {
    const std::lock_guard hold(lock_);
    mixer_.setMusicGain(gain);
}

void MixerBackend::stopMusic() {
    const std::lock_guard hold(lock_);
    mixer_.stopMusic();
}

void MixerBackend::setPaused(bool paused) {
    const std::lock_guard hold(lock_);
    mixer_.setPaused(paused);
}

// Mixing advances with the blocks the device asks for, so the frame time is not needed here.
void MixerBackend::update(float /*frameSeconds*/) {
    const std::lock_guard hold(lock_);
    mixer_.releaseFinished();
}

// Even queries take the lock, because the audio thread may be mixing at the same moment.
bool MixerBackend::voicePlaying(int voice) const {
    const std::lock_guard hold(lock_);
    return mixer_.voicePlaying(voice);
}

bool MixerBackend::musicPlaying() const {
    const std::lock_guard hold(lock_);
    return mixer_.musicPlaying();
}

bool MixerBackend::paused() const {
    const std::lock_guard hold(lock_);
    return mixer_.paused();
}

// The levels are returned by value, so the caller reads a copy made under the lock.
VoiceMixer::Levels MixerBackend::levels() const {
    const std::lock_guard hold(lock_);
    return mixer_.levels();
}

}  // namespace ef
