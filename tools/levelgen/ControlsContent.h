#pragma once
// What lets every player play, in both scenes: the settings panel (from the menu's cog and the pause
// overlay), the keyboard and gamepad focus ring and the back keys' actions, the frame-time label and the
// settings' applier; in the level also the pause button and overlay, the floating stick's looks and the
// first level's hints; in the menu the quit prompt. Added after the rest of each scene is laid out, and
// drawn over it: the focus ring comes last.

#include <nlohmann/json.hpp>

namespace levelgen {

// Adds them to the level scene's top-level entities.
void addLevelControls(nlohmann::ordered_json& entities);
// Adds them to the menu scene's top-level entities.
void addMenuControls(nlohmann::ordered_json& entities);

}  // namespace levelgen
