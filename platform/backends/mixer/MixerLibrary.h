#pragma once
// SDL_mixer's functions as the device backend uses them, from the library opened when a sound device is
// first opened (see DynamicLibrary): headless runs never load it nor its codec and synthesiser libraries.

#include <SDL2/SDL_mixer.h>

#include "platform/core/Result.h"

namespace ef {

struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_HookMusic) hookMusic = nullptr;
};

// SDL_mixer, opened on the first call, or why it cannot be loaded.
Result<const MixerLibrary*> mixerLibrary();

}  // namespace ef
