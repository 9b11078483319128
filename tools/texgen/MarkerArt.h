#pragma once
// The off-screen marker's arrow, and the burst of a knock-out the camera did not see.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

// "textures/marker-arrow.png": a white arrow (tinted per marker when drawn) with a dark rim, its tip at
// the top edge, 32 x 64 pixels like the rectangle it is drawn into (a quarter by a half marker unit).
// "textures/knockout-burst.png": a white star of ten rays around a solid core, with a dark rim, 128 x 128
// pixels, tinted when drawn.
std::vector<GeneratedTexture> markerTextures();

}  // namespace texgen
