#pragma once
// Nine-slicing: a sprite cut by its borders into corners that keep their size, edges that stretch along
// their side and a centre that stretches both ways, so one small rounded picture frames a button or
// panel of any size without smearing its corners.

#include <array>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace ef {

struct SlicePiece {
    Rect position;  // in the element's own space (y up)
    Rect uv;        // part of the texture, 0..1 from its top-left (y down)
};

// The nine pieces, bottom row first, left to right. `border` is left, bottom, right, top in the units of
// `rect`; where two opposite borders do not fit, both shrink in proportion. `uv` is the sprite's part of
// its texture and `uvBorder` its borders in texture coordinates (same order). Pieces of no area are kept
// (zero-sized), so the list always has nine.
std::array<SlicePiece, 9> nineSlice(const Rect& rect, Vec4 border, const Rect& uv, Vec4 uvBorder);

}  // namespace ef
