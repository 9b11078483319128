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
    library.bind(f.hookMusic, "Mix_HookMusic");
    loaded.error = library.error();
    return loaded;
}

}  // namespace

const MixerLibrary* mixerLibrary(std::string& error) {
    static const LoadedMixer loaded = load();
    error = loaded.error;
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

}  // namespace ef
