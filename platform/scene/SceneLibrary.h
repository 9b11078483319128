#pragma once
// The scene loader: reads scene files (data/scenes/NAME.scene.json) and template files
// (data/prefabs/NAME.prefab.json), checks them whole, and builds their entities. A file is either
// refused with one Error (file, JSON place, what was expected) or built whole. Checked files are
// kept, so a scene loaded again (every level is a fresh load of scene "1") is only built.
// docs/scene-format.md describes the files.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Prefab.h"
#include "platform/core/Result.h"

namespace ef {

class ComponentRegistry;
class FieldCodecs;
class World;
struct LibraryState;

class SceneLibrary {
public:
    // `registry` names the component types files may use; it must outlive the library and every
    // template the library hands out. Paths in files are relative to `dataFolder`.
    SceneLibrary(const ComponentRegistry& registry, std::filesystem::path dataFolder);
    // As above, with field codecs of one's own (tests); standardFieldCodecs() otherwise.
    SceneLibrary(const ComponentRegistry& registry, std::filesystem::path dataFolder, FieldCodecs codecs);
    ~SceneLibrary();
    SceneLibrary(const SceneLibrary&) = delete;
    SceneLibrary& operator=(const SceneLibrary&) = delete;

    const std::filesystem::path& dataFolder() const;

    // Checks the scene file (relative to the data folder, e.g. "scenes/1.scene.json") and builds its
    // entities at the top level of `world`, in one construction batch (hooks run once all exist).
    Result<> loadScene(World& world, const std::string& file);
    // The same for scene text that is not in a file; `name` stands for the file in messages.
    Result<> loadSceneText(World& world, std::string_view text, const std::string& name);
    // Only checks scene text (what loadSceneText refuses, this refuses).
    Result<> checkSceneText(std::string_view text, const std::string& name);
    // Reads and checks the scene file now and keeps it, so that loading it later only builds it: reading
    // and checking a large file costs far more than building it. Refuses what loadScene would refuse.
    Result<> prepareScene(const std::string& file);

    // The template in `file` (relative to the data folder); spawn it with World::spawn.
    Result<PrefabPtr> prefab(const std::string& file);

    // Writes the top-level entities of `world` as scene text: the values of every field, references
    // as absolute paths. Template instances come out expanded.
    Result<std::string> saveScene(const World& world) const;

    // Forgets every checked file (after files changed on disk).
    void clear();

private:
    std::unique_ptr<LibraryState> state_;
};

}  // namespace ef
