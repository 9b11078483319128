/*
 * Opens the SDL_mixer shared library and binds the functions the sound device needs.
 */
#include "platform/backends/mixer/MixerLibrary.h"

#include "platform/os/DynamicLibrary.h"

namespace ef {

namespace {

// The soname of the SDL_mixer 2 the build uses.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

}  // namespace

Result<const MixerLibrary*> mixerLibrary() {
    // The static runs the load once, even with several threads calling, and keeps a failure as
    // well, so later calls return the same error without trying again.
    static const Result<MixerLibrary> loaded =
        DynamicLibrary::openFunctions<MixerLibrary>(kSoname, [](DynamicLibrary& library, MixerLibrary& f) {
            library.bind(f.openAudioDevice, "Mix_OpenAudioDevice");
            library.bind(f.closeAudio, "Mix_CloseAudio");
            library.bind(f.hookMusic, "Mix_HookMusic");
        });
    if (!loaded) return loaded.error();
    return &loaded.value();
}

}  // namespace ef
