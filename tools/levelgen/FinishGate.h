#pragma once
// The finish of each arena: a solid box the player walks into to complete the level (and an enemy to be
// knocked out), drawn as a gate that reads as a goal: two posts, an arch over them in the theme's accents
// (see ThemeContent.h), a chequered banner hung between the posts and a chequered line on the ground.

#include <nlohmann/json.hpp>

namespace levelgen {

// The "Finish" entity on a floor whose top is at `floorY`, across the arena at `z` (metres).
nlohmann::ordered_json finishGate(double floorY, double z);

}  // namespace levelgen
