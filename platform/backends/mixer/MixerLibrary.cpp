#include "platform/backends/mixer/MixerLibrary.h"

#include "platform/core/DynamicLibrary.h"

namespace ef {

namespace {

// The soname of the SDL_mixer 2 the build uses.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

struct LoadedMixer {
    MixerLibrary functions;
    std::string error;  // empty once loaded
};

LoadedMixer load() {
    LoadedMixer loaded;
    static DynamicLibrary library(kSoname);  // open for the rest of the process
    MixerLibrary& f = loaded.functions;
    library.bind(f.openAudioDevice, "Mix_OpenAudioDevice");
    library.bind(f.closeAudio, "Mix_CloseAudio");
    library.bind(f.allocateChannels, "Mix_AllocateChannels");
    library.bind(f.quickLoadRaw, "Mix_QuickLoad_RAW");
    library.bind(f.freeChunk, "Mix_FreeChunk");
    library.bind(f.playChannel, "Mix_PlayChannel");
    library.bind(f.haltChannel, "Mix_HaltChannel");
    library.bind(f.volume, "Mix_Volume");
    library.bind(f.pause, "Mix_Pause");
    library.bind(f.resume, "Mix_Resume");
    library.bind(f.playing, "Mix_Playing");
    loaded.error = library.error();
    return loaded;
}

}  // namespace

Result<const MixerLibrary*> mixerLibrary() {
    static const LoadedMixer loaded = load();
    if (!loaded.error.empty()) return Error::because(loaded.error);
    return &loaded.functions;
}

}  // namespace ef
