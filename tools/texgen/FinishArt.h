#pragma once
// The finish gate's banner and the line on the ground under it.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

// "textures/finish-banner.png": a chequered flag, ten squares by two in dark ink and white with a soft
// shading across, 320 x 64 pixels; the gate's banner and its ground line both wear it.
std::vector<GeneratedTexture> finishTextures();

}  // namespace texgen
