/*
 * Works through the path lists of the options in two passes over the world: the check returns an
 * error for the first path that cannot be honoured, and the steps look each path up afresh,
 * passing over one that finds nothing.
 */
#include "app/ScreenSteps.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace edgefall {

bool hasScreenSteps(const RunOptions& options) {
    return !options.hidePaths.empty() || !options.showPaths.empty() || !options.pressPaths.empty();
}

ef::Result<> checkScreenSteps(const ef::World& world, const RunOptions& options) {
    for (const auto& [paths, flag] :
         {std::pair{&options.hidePaths, "--hide"}, std::pair{&options.showPaths, "--show"},
          std::pair{&options.pressPaths, "--press"}}) {
        for (const std::string& path : *paths) {
            if (!world.findByPath(path))
                return ef::Error::because(std::string(flag) + " " + path +
                                          ": no entity at this path in scene '" + world.activeSceneName() +
                                          "'");
        }
    }
    for (const std::string& path : options.pressPaths) {
        // The loop above has already returned for a path without an entity, so the lookup is not
        // null here.
        if (!world.findByPath(path)->getComponent<ef::Button>())
            return ef::Error::because("--press " + path + ": the entity has no button");
    }
    return ef::Done{};
}

void takeScreenSteps(ef::World& world, const RunOptions& options) {
    for (const std::string& path : options.hidePaths) {
        if (ef::Entity* e = world.findByPath(path)) e->setActive(false);
    }
    // Comes after hiding, so a path given to both flags ends active, and before pressing, so
    // panels are up when their buttons are pressed.
    for (const std::string& path : options.showPaths) {
        if (ef::Entity* e = world.findByPath(path)) e->setActive(true);
    }
    for (const std::string& path : options.pressPaths) {
        if (ef::Entity* e = world.findByPath(path)) {
            if (ef::Button* button = e->getComponent<ef::Button>()) button->press();
        }
    }
}

}  // namespace edgefall
