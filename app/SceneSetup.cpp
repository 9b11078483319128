#include "app/SceneSetup.h"

#include "app/ComponentTypes.h"
#include "app/DemoScene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/DataFolder.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "state/SceneNames.h"

namespace edgefall {

SceneSources::SceneSources() : registry_(std::make_unique<ef::ComponentRegistry>()) {
    registerAllComponentTypes(*registry_);
}

SceneSources::~SceneSources() = default;

ef::Result<> SceneSources::registerScenes(ef::World& world, const RunOptions& options) {
    registerDemoScene(world);
    std::optional<std::filesystem::path> requested;
    if (!options.assetsDir.empty()) requested = std::filesystem::path(options.assetsDir);
    const ef::Result<std::filesystem::path> folder = ef::findDataFolder(requested);
    if (!folder) return ef::Error::because((requested ? "--assets: " : "") + folder.error().line());
    dataFolder_ = folder.value();
    // Animators create their state hooks when they bind, so the hook types must be known before loading.
    registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    auto library = std::make_shared<ef::SceneLibrary>(*registry_, dataFolder_);
    ef::registerSceneFiles(world, library, scenes::kRequired);
    // The level scene (45 environments) takes far longer to read and check than to build: it is checked
    // now, while the runner starts, so that starting a level only builds it. A refused file is reported
    // when it is loaded.
    (void)library->prepareScene(std::string("scenes/") + scenes::kLevel + ".scene.json");
    return ef::Done{};
}

std::string SceneSources::describe() const {
    return "scene files are read from " + (dataFolder_ / "scenes").string() + "; built in: " + kDemoSceneName;
}

}  // namespace edgefall
