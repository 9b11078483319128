#pragma once
// How a level ends, in the level scene: the knock-out handlers on each environment's out-of-bounds
// volumes and finish, the debris templates, the combo praise, and the end screens (result window,
// level-failed panel, the two unlock panels and the rate prompt) with their buttons bound to the level
// flow's operations.

#include <nlohmann/json.hpp>

namespace levelgen {

// Adds the end-of-level content to `entities` (the scene's top level, canvas and environments already
// laid out).
void addEndContent(nlohmann::ordered_json& entities);

}  // namespace levelgen
