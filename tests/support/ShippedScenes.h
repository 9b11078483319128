#pragma once
// A headless world that can load the shipped scenes from data/, with every component and state-hook
// type registered as the runner registers them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/ComponentTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"

namespace eftest {

inline const std::filesystem::path kShippedData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

// The first three levels start gently (waves of a few enemies: tools/levelgen/GentleStart.h); tests that
// need a full wave play the fourth, the first whose waves are as large as every later one's.
inline constexpr int kFirstFullWaveLevel = 3;

class ShippedScenesTest : public ::testing::Test {
protected:
    ShippedScenesTest() {
        edgefall::registerAllComponentTypes(registry);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, kShippedData));
    }

    ef::ComponentRegistry registry;
    ef::World world;
};

}  // namespace eftest
