#pragma once
// The arena themes in the level scene (data/themes/, see tools/themes/ThemeTable.h): each environment is
// drawn in the floor, trim, backdrop, light and confetti colours of its theme, and each theme's two
// materials are generated files of their own.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/themes/ThemeTable.h"

namespace levelgen {

// Dresses one environment in `theme`: the arena's pieces drawn with `floorMaterial` take the theme's
// floor material and those drawn with `trimMaterial` its trim material; the environment's root gets the
// theme's Backdrop (with the theme's accents, for the screen while no camera draws it) and SceneLight
// (live while the environment is shown) and its celebration's confetti the theme's accents.
void applyTheme(nlohmann::ordered_json& environment, const themes::Theme& theme,
                const std::string& floorMaterial, const std::string& trimMaterial);

// Every theme's floor and trim material files: the path relative to the data folder and the text.
std::vector<std::pair<std::string, std::string>> themeMaterialFiles(const themes::ThemeTable& table);

}  // namespace levelgen
