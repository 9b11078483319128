#pragma once
// Where the runner's scenes come from.

#include <string>

#include "app/RunOptions.h"

namespace ef {
class World;
}

namespace edgefall {

// Registers every scene the runner can start in. Returns an empty string or the error.
std::string registerScenes(ef::World& world, const RunOptions& options);
// Says which scenes exist, for an error message.
std::string describeScenes(ef::World& world, const RunOptions& options);

}  // namespace edgefall
