#pragma once
// The off-screen marker's arrow.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

// "textures/marker-arrow.png": a white arrow (tinted per marker when drawn) with a dark rim, its tip at
// the top edge, 32 x 64 pixels like the rectangle it is drawn into (a quarter by a half marker unit).
std::vector<GeneratedTexture> markerTextures();

}  // namespace texgen
