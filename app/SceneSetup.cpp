#include "app/SceneSetup.h"

#include <memory>

#include "app/ComponentTypes.h"
#include "app/DemoScene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/DataFolder.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "player/PlayerComponents.h"

namespace edgefall {

std::string registerScenes(ef::World& world, const RunOptions& options) {
    registerDemoScene(world);
    std::optional<std::filesystem::path> assets;
    if (!options.assetsDir.empty()) assets = options.assetsDir;
    auto data = ef::findDataFolder(assets);
    if (!data) return data.error().message;
    static ef::ComponentRegistry registry;
    static bool registered = false;
    if (!registered) registerAllComponentTypes(registry);
    registered = true;
    registerPlayerStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, data.value()));
    return {};
}

std::string describeScenes(ef::World& /*world*/, const RunOptions& /*options*/) {
    return std::string("built in: ") + kDemoSceneName;
}

}  // namespace edgefall
