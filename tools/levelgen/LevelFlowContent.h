#pragma once
// The level flow's part of the level scene: the level-flow component with every field it binds, the
// navigation-mesh builder it enables, the interface canvas with its six panels (the in-play panel holds the
// level titles, the three-level progress segment and the fever bar), and the camera's follower.

#include <vector>

#include <nlohmann/json.hpp>

namespace levelgen {

// The stick: the first thing on the in-play panel, so that it goes with the panel when an end screen
// replaces it and lies under everything else the panel shows.
inline constexpr const char* kJoystickPath = "/Canvas/InPlay/Joystick";

// Adds the level-flow component to `level` (the scene's "Level" entity), the follower to `camera` and the
// canvas to `entities` (the scene's top level).
// `enemySkins` gives each environment's enemy skin.
void addLevelFlow(nlohmann::ordered_json& entities, nlohmann::ordered_json& level,
                  nlohmann::ordered_json& camera, const std::vector<int>& enemySkins);

// The player: the player template with its joystick and, per tool, the tool's fever look.
nlohmann::ordered_json playerInstance();

}  // namespace levelgen
