#pragma once
// The arena themes' floor and trim pictures: 256 x 256, tiling, each drawn from a pattern in the colours
// its theme gives (data/themes/, see tools/themes/ThemeTable.h).

#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "tools/texgen/TextureCatalog.h"
#include "tools/themes/ThemeTable.h"

namespace texgen {

inline constexpr int kSurfaceSize = 256;  // pixels across a floor or trim picture

// "textures/themes/NAME-floor.png" and "NAME-trim.png" for every theme.
std::vector<GeneratedTexture> floorTextures(const themes::ThemeTable& table);

// The pattern names a theme may use, and the picture of one surface (its pattern must be one of them).
const std::vector<std::string>& patternNames();
Canvas drawSurface(const themes::Surface& surface);
// Whether every theme names a known pattern; an error names the theme file that does not.
ef::Result<> checkPatterns(const themes::ThemeTable& table);

}  // namespace texgen
