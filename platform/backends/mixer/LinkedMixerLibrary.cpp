// SDL_mixer linked into the program: the browser build, where a page opens no library at run time.

#include "platform/backends/mixer/MixerLibrary.h"

namespace ef {

const MixerLibrary* mixerLibrary(std::string& error) {
    static const MixerLibrary linked{&Mix_OpenAudioDevice, &Mix_CloseAudio, &Mix_HookMusic};
    error.clear();
    return &linked;
}

}  // namespace ef
