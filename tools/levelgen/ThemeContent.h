#pragma once
// The arena themes in the level scene (data/themes/, see tools/themes/ThemeTable.h): each environment is
// drawn in the floor, trim, backdrop, light, confetti and finish-gate colours of its theme, and each
// theme's materials are generated files of their own.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/themes/ThemeTable.h"

namespace levelgen {

// What the finish gate's arch and posts are drawn with until the environment's theme gives them its
// accents (no such files exist: every environment has a theme).
inline constexpr const char* kFinishArchSlot = "materials/theme-accent-0.material.json";
inline constexpr const char* kFinishPostSlot = "materials/theme-accent-1.material.json";

// Dresses one environment in `theme`: the arena's pieces drawn with `floorMaterial` take the theme's
// floor material and those drawn with `trimMaterial` its trim material; the finish gate's arch and posts
// its accents; the environment's root gets the theme's Backdrop (with the theme's accents, for the screen
// while no camera draws it) and SceneLight (live while the environment is shown) and its celebration's
// confetti the theme's accents.
void applyTheme(nlohmann::ordered_json& environment, const themes::Theme& theme,
                const std::string& floorMaterial, const std::string& trimMaterial);

// Every theme's floor, trim and accent material files: the path relative to the data folder and the text.
std::vector<std::pair<std::string, std::string>> themeMaterialFiles(const themes::ThemeTable& table);

}  // namespace levelgen
