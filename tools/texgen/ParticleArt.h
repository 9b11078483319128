#pragma once
// The particle sprites, in one atlas so that every particle draws in one batch.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

// "textures/particles.png": four white 32 x 32 cells, tinted per particle when drawn, left to right:
// a soft dot (dust, glows), a spark (a bright core fading along its length), a confetti piece (a rounded
// card) and a four-pointed sparkle.
inline constexpr int kParticleCell = 32;
std::vector<GeneratedTexture> particleTextures();

}  // namespace texgen
