#pragma once
// Where the runner's scenes come from: the scene files of the data folder ("0" the menu, "1" the level,
// and any other file in data/scenes), plus the built-in demo scene.

#include <filesystem>
#include <memory>
#include <string>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

namespace ef {
class ComponentRegistry;
class World;
}  // namespace ef

namespace edgefall {

// The component types and the data folder the scene files are read with. It must outlive the world
// whose scenes it registered (declare it first).
class SceneSources {
public:
    SceneSources();
    ~SceneSources();
    SceneSources(const SceneSources&) = delete;
    SceneSources& operator=(const SceneSources&) = delete;

    // Finds the data folder (--assets, else beside the executable, else the source tree's) and registers
    // its scenes and the demo scene.
    ef::Result<> registerScenes(ef::World& world, const RunOptions& options);
    // Says where scenes were looked for, for an error message.
    std::string describe() const;
    // The data folder found by registerScenes (empty before).
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

private:
    std::unique_ptr<ef::ComponentRegistry> registry_;
    std::filesystem::path dataFolder_;
};

}  // namespace edgefall
