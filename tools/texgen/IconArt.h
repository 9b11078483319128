#pragma once
// The game's icon for the application menu (installed from data/icons) and the web page's manifest (192
// and 512, the sizes a phone's home screen asks for): a player striking an enemy off a floating arena, on
// a rounded sky-blue tile.

#include <array>
#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

// Pixel sizes of the icon; each is "icons/edgefall-SIZE.png", square, drawn at its size.
inline constexpr std::array<int, 5> kIconSizes = {64, 128, 192, 256, 512};

std::vector<GeneratedTexture> iconTextures();

}  // namespace texgen
