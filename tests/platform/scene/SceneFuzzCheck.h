#pragma once
// What the scene loader's fuzz targets ask of a scene text: refused with one line, or built, stepped,
// saved (when `mustSave`, or when the saver takes it) and the saved text loaded again. Anything else
// aborts, which libFuzzer reports with the input.

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLibrary.h"

namespace scenetest {

inline void checkLoadSaveReload(ef::SceneLibrary& library, std::string_view text, bool mustSave) {
    ef::World world;
    const ef::Result<> loaded = library.loadSceneText(world, text, "fuzz.scene.json");
    if (!loaded) {
        if (loaded.error().line().find('\n') != std::string::npos) std::abort();  // one line, always
        return;
    }
    world.stepFrames(2);
    const ef::Result<std::string> saved = library.saveScene(world);
    if (!saved) {
        if (mustSave) std::abort();
        return;
    }
    ef::World again;
    if (!library.loadSceneText(again, saved.value(), "saved.scene.json")) std::abort();
}

}  // namespace scenetest
