// SDL_mixer linked into the program: the browser build, where a page opens no library at run time.

#include "platform/backends/mixer/MixerLibrary.h"

namespace ef {

Result<const MixerLibrary*> mixerLibrary() {
    static const MixerLibrary linked{&Mix_OpenAudioDevice, &Mix_CloseAudio, &Mix_HookMusic};
    return &linked;
}

}  // namespace ef
