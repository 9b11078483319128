#pragma once
// File-backed scenes: every data/scenes/NAME.scene.json becomes scene NAME of a world's registry.

#include <memory>
#include <span>

namespace ef {

class SceneLibrary;
class World;

// Registers every scene file found in the library's data folder, and the `required` names even without a
// file (loading one then fails with a clear error naming the file). The builders keep the library alive.
void registerSceneFiles(World& world, const std::shared_ptr<SceneLibrary>& library,
                        std::span<const char* const> required = {});

}  // namespace ef
