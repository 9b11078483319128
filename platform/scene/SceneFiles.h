#pragma once
// File-backed scenes: every data/scenes/NAME.scene.json becomes scene NAME of a world's registry.

#include <memory>

namespace ef {

class SceneLibrary;
class World;

// Registers the menu "0" and the level "1" (loading fails with a clear error if a file is missing) and
// every other scene file found in the library's data folder. The builders keep the library alive.
void registerSceneFiles(World& world, const std::shared_ptr<SceneLibrary>& library);

}  // namespace ef
