#pragma once
// The backdrop as a camera sees it: a screen-high strip at the far plane whose colours are worked out per
// vertex, from the ray through each, and blended down the strip. That costs a software renderer far less
// than a gradient worked out per pixel.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SceneDrawList.h"

namespace ef {

class Backdrop;

// Rows of the strip, top to bottom of the view.
inline constexpr int kSkyStripRows = 24;

// The strip as a triangle strip in clip space (two vertices a row, from the bottom of the view up) for a
// camera of `viewProjection` (world to clip) at `eye` (world, metres).
std::vector<SceneVertex> skyStrip(const Backdrop& backdrop, const Mat4& viewProjection, Vec3 eye);

}  // namespace ef
