#include "platform/ui/NineSlice.h"

#include <algorithm>

namespace ef {

namespace {

// Shrinks a pair of borders to fit `length`, keeping their proportion.
void fitPair(float& low, float& high, float length) {
    low = std::max(low, 0.0f);
    high = std::max(high, 0.0f);
    const float sum = low + high;
    if (sum > length && sum > 0.0f) {
        const float scale = std::max(length, 0.0f) / sum;
        low *= scale;
        high *= scale;
    }
}

}  // namespace

std::array<SlicePiece, 9> nineSlice(const Rect& rect, Vec4 border, const Rect& uv, Vec4 uvBorder) {
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    fitPair(left, right, rect.width);
    fitPair(bottom, top, rect.height);
    // Columns and rows: positions from the left and from the bottom; uv from the left and from the top.
    const std::array<float, 4> xs = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const std::array<float, 4> ys = {rect.y, rect.y + bottom, rect.y + rect.height - top,
                                     rect.y + rect.height};
    const std::array<float, 4> us = {uv.x, uv.x + uvBorder.x, uv.x + uv.width - uvBorder.z, uv.x + uv.width};
    const std::array<float, 4> vs = {uv.y + uv.height, uv.y + uv.height - uvBorder.y, uv.y + uvBorder.w,
                                     uv.y};
    std::array<SlicePiece, 9> pieces;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            SlicePiece& p = pieces[row * 3 + column];
            p.position = Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            p.uv = Rect{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
        }
    }
    return pieces;
}

}  // namespace ef
