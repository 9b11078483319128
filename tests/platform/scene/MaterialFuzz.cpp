// libFuzzer target: any bytes as a material file, named by a scene's renderer. The loader must refuse it
// with one line or read it, never crash, hang or leak; a scene with the material read must save, and the
// saved text must load again. The shipped textures are at hand, so materials that name them load whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneLibrary.h"
#include "tests/platform/scene/SceneFuzzCheck.h"
#include "tests/platform/scene/SceneTestTypes.h"

namespace {

constexpr const char* kScene = R"({"entities": [{"name": "Shape", "components": [
  {"type": "MeshRenderer", "fields": {"materials": ["materials/fuzz.material.json"]}}]}]})";

struct FuzzSetup {
    FuzzSetup() : registry(scenetest::testRegistry()) {
        ef::log::setEchoToStderr(false);
        ef::registerRenderComponents(registry);
        std::filesystem::create_directories(folder.path() / "materials");
        std::filesystem::create_directory_symlink(
            std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data" / "textures", folder.path() / "textures");
    }
    scenetest::TempDataFolder folder;
    ef::ComponentRegistry registry;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzSetup setup;
    setup.folder.write("materials/fuzz.material.json",
                       std::string(reinterpret_cast<const char*>(data), size));
    ef::SceneLibrary library(setup.registry, setup.folder.path());
    // A material that was read is written back by its file name, so a scene holding one always saves.
    scenetest::checkLoadSaveReload(library, kScene, true);
    return 0;
}
