#pragma once
// Pictograms for the menu's buttons: the two upgrades (size, power), the skins, the offline earnings and
// play. White with a dark rim, 128 x 128, so they read on any button and take a tint.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

std::vector<GeneratedTexture> pictogramTextures();

}  // namespace texgen
