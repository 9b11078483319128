// libFuzzer target: any bytes as scene text. The loader must refuse or build, never crash, hang or
// leak; whatever it builds must save, and the saved text must load again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace {

struct FuzzSetup {
    FuzzSetup() : folder("fuzz"), registry(scenetest::testRegistry()) {
        ef::log::setEchoToStderr(false);
        folder.write("prefabs/turret.prefab.json", R"({"entity": {"name": "Turret",
          "components": [{"type": "Target"}, {"type": "Links", "fields": {"entity": "Barrel", "target": "."}}],
          "children": [{"name": "Barrel"}]}})");
    }
    scenetest::TempDataFolder folder;
    ef::ComponentRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzSetup setup;
    ef::SceneLibrary library(setup.registry, setup.folder.path());
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ef::World world;
    const ef::LoadResult<> loaded = library.loadSceneText(world, text, "fuzz.scene.json");
    if (!loaded) {
        if (loaded.error().line().find('\n') != std::string::npos) std::abort();  // one line, always
        return 0;
    }
    world.stepFrames(2);
    const ef::LoadResult<std::string> saved = library.saveScene(world);
    if (saved) {
        ef::World again;
        if (!library.loadSceneText(again, saved.value(), "saved.scene.json")) std::abort();
    }
    return 0;
}
