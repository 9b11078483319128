#pragma once
// The steps that bring up one screen for a look at it (--hide, --show, --press): after the first frame,
// when the scene's own start-up has run, the named entities are deactivated, then activated, then the
// named buttons pressed through their bindings, as a player's click would. Screenshots and the layout
// test reach every panel this way.

#include <string>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

namespace ef {
class World;
}

namespace edgefall {

// Whether the options ask for any step.
bool hasScreenSteps(const RunOptions& options);
// Checks that every path names an entity of the loaded scene (and every pressed one a button). An error
// is the first problem, naming the flag and the path.
ef::Result<> checkScreenSteps(const ef::World& world, const RunOptions& options);
// Takes the steps.
void takeScreenSteps(ef::World& world, const RunOptions& options);

}  // namespace edgefall
