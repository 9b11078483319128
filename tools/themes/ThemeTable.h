#pragma once
// The arena themes: one file per theme, data/themes/NAME.theme.json, and the theme of each environment,
// data/themes/environments.json. A designer changes a theme there; `texgen data` then redraws its floor
// and trim pictures and `levelgen data` rewrites its materials and the environments that use it.
//
// A theme file:
//   {"floor":    {"pattern": "grassTiles", "colours": ["#RRGGBB", ...], "metres": 4},
//    "trim":     {"pattern": "bricks", "colours": [...], "metres": 2},
//    "backdrop": {"zenith": "#RRGGBB", "horizon": "#RRGGBB"},
//    "light":    {"sun": "#RRGGBB", "sky": "#RRGGBB", "ground": "#RRGGBB", "direction": [x, y, z]},
//    "accents":  ["#RRGGBB", ...]}
// The floor covers the tops of the arena's zones; the trim their sides and the connectors and pillars.
// A surface's pattern names one of the texture generator's patterns, its colours are the pattern's
// (the first is the main colour), and "metres" is how far one repeat of the picture spans. The backdrop
// is the gradient behind the arena, the light its sun and fill, the accents the finish's confetti and its
// gate (the arch in the first accent, the posts in the second, or the first again when there is one).
//
// environments.json: {"environments": [{"theme": "meadow", "enemySkin": 4}, ...]}: entry E is environment
// E, with its theme and the enemy skin (material number 0..4 of the enemy templates) its waves wear, which
// the theme's floor must set off. The level generator writes the skins into the level scene.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace themes {

struct Colour {
    float r = 0.0f, g = 0.0f, b = 0.0f;  // 0..1 each
};

struct Surface {
    std::string pattern;
    std::vector<Colour> colours;  // at least one
    double metres = 1.0;          // one repeat of the picture, metres
};

struct Theme {
    std::string name;  // the file's name without ".theme.json"
    Surface floor;
    Surface trim;
    Colour zenith, horizon;
    Colour sun, sky, ground;
    std::array<double, 3> lightDirection{-0.35, -1.0, 0.45};  // the way the sun's light travels
    std::vector<Colour> accents;                              // at least one

    // Where the generated files of this theme live, relative to the data folder.
    std::string floorTexture() const { return "textures/themes/" + name + "-floor.png"; }
    std::string trimTexture() const { return "textures/themes/" + name + "-trim.png"; }
    std::string floorMaterial() const { return "materials/themes/" + name + "-floor.material.json"; }
    std::string trimMaterial() const { return "materials/themes/" + name + "-trim.material.json"; }
    // The material in accent `which` (0: the finish's arch, 1: its posts).
    std::string accentMaterial(int which) const {
        return "materials/themes/" + name + "-accent" + std::to_string(which) + ".material.json";
    }
};

// Enemy skins are material numbers 0 to this minus one.
inline constexpr int kEnemySkinCount = 5;

struct ThemeTable {
    std::vector<Theme> themes;              // in name order
    std::vector<std::string> environments;  // the theme name of each environment
    std::vector<int> enemySkins;            // the enemy skin of each environment

    const Theme* find(const std::string& name) const;
    // The theme of environment `environment` (which must have an entry).
    const Theme& forEnvironment(int environment) const;
};

// Reads DATA/themes/*.theme.json and DATA/themes/environments.json. Every environment must name a theme.
// An error names the file, the place in it and what was wrong.
ef::Result<ThemeTable> loadThemes(const std::filesystem::path& dataFolder);

// "#RRGGBB" as a colour; false when the text is not one.
bool parseColour(const std::string& text, Colour& out);

}  // namespace themes
