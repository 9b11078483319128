#pragma once
// The controls' pictures: the floating stick's base and knob, the hand of the first level's hint and the
// focus ring's frame. Drawn in white and greys, so that an image's colour tints them.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

inline constexpr float kFocusBorder = 32.0f;  // textures/ui-focus.png, 96 x 96: its nine-slice borders

std::vector<GeneratedTexture> controlTextures();

}  // namespace texgen
