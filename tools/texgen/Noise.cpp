/*
 * Builds repeating noise from one integer hash, with no stored state. Value noise blends the
 * hashes of a lattice cell's four corners, the layered version sums it at doubling frequencies,
 * and the cellular version places one hashed point per cell and measures distances. Lattice
 * indices are wrapped before hashing, which is what makes opposite edges match.
 */
#include "tools/texgen/Noise.h"

#include <cmath>
#include <cstdint>

#include "platform/core/FloatMath.h"

namespace texgen {

namespace {

// The remainder takes the sign of v, so the period is added and reduced again: with period 4, -1
// becomes 3.
int wrap(int v, int period) {
    return ((v % period) + period) % period;
}

// Its slope is zero at 0 and 1, so neighbouring cells join without a crease.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float hash01(int x, int y, int salt) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(salt) * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float tilingNoise(float x, float y, int size, int cellsX, int cellsY, int salt) {
    const float gx = x * static_cast<float>(cellsX) / static_cast<float>(size);
    const float gy = y * static_cast<float>(cellsY) / static_cast<float>(size);
    const int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
    const float fx = smooth(gx - static_cast<float>(x0)), fy = smooth(gy - static_cast<float>(y0));
    const auto at = [&](int i, int j) { return hash01(wrap(i, cellsX), wrap(j, cellsY), salt); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

float tilingFbm(float x, float y, int size, int cellsX, int cellsY, int octaves, int salt) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Doubling whole cell counts keeps every layer periodic.
        sum += tilingNoise(x, y, size, cellsX << o, cellsY << o, salt + 101 * o) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.875 in total; dividing restores the full range. At least one octave is
    // needed.
    return sum / total;
}

CellSample tilingCells(float x, float y, int size, int cells, int salt) {
    const float cell = static_cast<float>(size) / static_cast<float>(cells);
    const int cx = static_cast<int>(std::floor(x / cell)), cy = static_cast<int>(std::floor(y / cell));
    CellSample out;
    out.nearest = out.second = 1e9f;
    for (int j = cy - 1; j <= cy + 1; ++j) {
        for (int i = cx - 1; i <= cx + 1; ++i) {
            // Only the hash uses wrapped indices. Column -1 borrows the last column's jitter, but
            // its point stays left of the picture, so distances across the seam are right.
            const int wi = wrap(i, cells), wj = wrap(j, cells);
            // Points keep away from their cell's edges, so cells stay roughly even in size.
            const float px = (static_cast<float>(i) + 0.15f + 0.7f * hash01(wi, wj, salt)) * cell;
            const float py = (static_cast<float>(j) + 0.15f + 0.7f * hash01(wi, wj, salt + 1)) * cell;
            const float d = ef::math::hypot(x - px, y - py);
            if (d < out.nearest) {
                out.second = out.nearest;
                out.nearest = d;
                out.id = wj * cells + wi;
            } else if (d < out.second) {
                out.second = d;
            }
        }
    }
    return out;
}

}  // namespace texgen
