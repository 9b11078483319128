#include "platform/backends/mixer/MixerBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipResampler.h"
#include "platform/backends/mixer/MixerLibrary.h"

namespace ef {

namespace {

constexpr int kBufferFrames = 1024;  // the device's mixing block: about 23 ms at 44.1 kHz
constexpr int kForever = -1;         // SDL_mixer's loop count for an endless loop

int mixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<MixerBackend>> MixerBackend::open() {
    const Result<const MixerLibrary*> library = mixerLibrary();
    if (!library) return library.error();
    const MixerLibrary* mix = library.value();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Error::because(SDL_GetError());
    // Mono, and no format changes allowed: SDL converts to whatever the hardware wants, and our buffers
    // stay as made.
    if (mix->openAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr, 0) != 0) {
        Error failed = Error::because(SDL_GetError());  // SDL_mixer reports through SDL's error
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return failed;
    }
    mix->allocateChannels(AudioService::kVoices + 1);
    return std::unique_ptr<MixerBackend>(new MixerBackend(*mix));
}

MixerBackend::~MixerBackend() {
    mix_.haltChannel(-1);
    for (int c = 0; c < static_cast<int>(channels_.size()); ++c) release(c);
    mix_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::start(int channel, std::vector<std::int16_t> frames, float gain, int loops) {
    release(channel);
    if (frames.empty()) return;
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    slot.frames = std::move(frames);
    slot.chunk = mix_.quickLoadRaw(reinterpret_cast<Uint8*>(slot.frames.data()),
                                   static_cast<Uint32>(slot.frames.size() * sizeof(std::int16_t)));
    if (!slot.chunk) return;
    mix_.volume(channel, mixerVolume(gain));
    mix_.playChannel(channel, slot.chunk, loops);
}

// Stops the channel and frees its chunk and buffer.
void MixerBackend::release(int channel) {
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    if (slot.chunk) {
        mix_.haltChannel(channel);
        mix_.freeChunk(slot.chunk);  // a quick-loaded chunk does not own its buffer
        slot.chunk = nullptr;
    }
    slot.frames = {};
}

void MixerBackend::playVoice(int voice, const std::shared_ptr<const AudioClip>& clip, float pitch,
                             float gain) {
    if (voice < 0 || voice >= AudioService::kVoices || !clip) return;
    start(voice, resampleToMono(*clip, pitch, kRate), gain, 0);
}

void MixerBackend::setVoiceGain(int voice, float gain) {
    if (voice >= 0 && voice < AudioService::kVoices) mix_.volume(voice, mixerVolume(gain));
}

void MixerBackend::playMusic(const std::shared_ptr<const AudioClip>& clip, float gain) {
    if (clip) start(kMusicChannel, resampleToMono(*clip, 1.0f, kRate), gain, kForever);
}

void MixerBackend::setMusicGain(float gain) {
    mix_.volume(kMusicChannel, mixerVolume(gain));
}

void MixerBackend::stopMusic() {
    release(kMusicChannel);
}

void MixerBackend::setPaused(bool paused) {
    if (paused) {
        mix_.pause(-1);
    } else {
        mix_.resume(-1);
    }
}

void MixerBackend::update() {
    for (int voice = 0; voice < AudioService::kVoices; ++voice) {
        if (channels_[static_cast<std::size_t>(voice)].chunk && !mix_.playing(voice)) release(voice);
    }
}

}  // namespace ef
