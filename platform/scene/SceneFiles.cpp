/*
 * Gathers scene names from the caller's list and from the scene files on disk, then adds one
 * loader for each name to the world's registry. A scene file is opened only when its loader runs,
 * not here.
 */
#include "platform/scene/SceneFiles.h"

#include <set>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLibrary.h"

namespace ef {

namespace {
constexpr std::string_view kSceneSuffix = ".scene.json";
}

void registerSceneFiles(World& world, const std::shared_ptr<SceneLibrary>& library,
                        std::span<const char* const> required) {
    std::set<std::string> names(required.begin(), required.end());
    std::error_code error;
    const std::filesystem::path folder = library->dataFolder() / "scenes";
    // A missing or unreadable folder sets error instead of throwing and ends the loop, so the
    // names gathered so far are still registered.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string file = it->path().filename().string();
        // A file called just .scene.json is skipped, since it would give an empty name.
        if (file.size() > kSceneSuffix.size() && file.ends_with(kSceneSuffix)) {
            names.insert(file.substr(0, file.size() - kSceneSuffix.size()));
        }
    }
    for (const std::string& name : names) {
        world.scenes().add(name, [library, file = "scenes/" + name + std::string(kSceneSuffix)](World& w) {
            const Result<> loaded = library->loadScene(w, file);
            if (!loaded) log::error(loaded.error().line());
            return loaded.ok();
        });
    }
}

}  // namespace ef
