#include "app/SceneSetup.h"

#include "app/DemoScene.h"
#include "platform/core/World.h"

namespace edgefall {

std::string registerScenes(ef::World& world, const RunOptions& /*options*/) {
    registerDemoScene(world);
    return {};
}

std::string describeScenes(ef::World& /*world*/, const RunOptions& /*options*/) {
    return std::string("built in: ") + kDemoSceneName;
}

}  // namespace edgefall
