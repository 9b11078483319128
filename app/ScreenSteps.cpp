/*
 * Works on entities named by hierarchy path, in two passes that share no state: the check turns
 * the first bad path into an error text, and the steps look each path up afresh and skip whatever
 * no longer fits.
 */
#include "app/ScreenSteps.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

namespace edgefall {

bool hasScreenSteps(const RunOptions& options) {
    return !options.hidePaths.empty() || !options.showPaths.empty() || !options.pressPaths.empty();
}

std::string checkScreenSteps(const ef::World& world, const RunOptions& options) {
    const auto missing = [&world](const std::vector<std::string>& paths, const char* flag) -> std::string {
        for (const std::string& path : paths) {
            if (!world.findByPath(path))
                return std::string(flag) + " " + path + ": no entity at this path in scene '" +
                       world.activeSceneName() + "'";
        }
        return {};
    };
    // The pairs hold pointers, so no path list is copied; with bad paths under several flags, the
    // hidden ones are reported first.
    for (const auto& [paths, flag] :
         {std::pair{&options.hidePaths, "--hide"}, std::pair{&options.showPaths, "--show"},
          std::pair{&options.pressPaths, "--press"}}) {
        if (std::string problem = missing(*paths, flag); !problem.empty()) return problem;
    }
    // The loop above has returned for any path without an entity, so this lookup can be
    // dereferenced unchecked.
    for (const std::string& path : options.pressPaths) {
        if (!world.findByPath(path)->getComponent<ef::Button>())
            return "--press " + path + ": the entity has no button";
    }
    return {};
}

void takeScreenSteps(ef::World& world, const RunOptions& options) {
    for (const std::string& path : options.hidePaths) {
        if (ef::Entity* e = world.findByPath(path)) e->setActive(false);
    }
    // An entity named in both lists ends up active, since this runs second.
    for (const std::string& path : options.showPaths) {
        if (ef::Entity* e = world.findByPath(path)) e->setActive(true);
    }
    // Each lookup waits for its turn, because an earlier press may have changed the world.
    for (const std::string& path : options.pressPaths) {
        if (ef::Entity* e = world.findByPath(path)) {
            if (ef::Button* button = e->getComponent<ef::Button>()) button->press();
        }
    }
}

}  // namespace edgefall
