#include "platform/backends/mixer/MixerLibrary.h"

#include "platform/os/DynamicLibrary.h"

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
    static Result<DynamicLibrary> opened = DynamicLibrary::open(kSoname);  // open for the rest of the process
    if (!opened) {
        loaded.error = opened.error().line();
        return loaded;
    }
    DynamicLibrary& library = opened.value();
    MixerLibrary& f = loaded.functions;
    library.bind(f.openAudioDevice, "Mix_OpenAudioDevice");
    library.bind(f.closeAudio, "Mix_CloseAudio");
    library.bind(f.hookMusic, "Mix_HookMusic");
    if (Result<Done> bound = library.bound(); !bound) loaded.error = bound.error().line();
    return loaded;
}

}  // namespace

Result<const MixerLibrary*> mixerLibrary() {
    static const LoadedMixer loaded = load();
    if (!loaded.error.empty()) return Error::because(loaded.error);
    return &loaded.functions;
}

}  // namespace ef
