// libFuzzer target: any bytes as scene text. The loader must refuse with one line or build, never crash,
// hang or leak; whatever it builds and then saves must load again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/platform/scene/SceneFuzzCheck.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace {

struct FuzzSetup {
    FuzzSetup() : registry(scenetest::testRegistry()) {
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
    scenetest::checkLoadSaveReload(library, std::string_view(reinterpret_cast<const char*>(data), size),
                                   false);
    return 0;
}
