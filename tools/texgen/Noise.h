#pragma once
// Deterministic noise for the texture generator, periodic so that pictures made from it tile: every
// function repeats across a picture of `size` pixels when `cells` divides it evenly. Pixel coordinates
// (x, y) are the canvas's; the same inputs give the same values on every machine.

namespace texgen {

// A value in [0, 1) from integer coordinates and a salt (different salts give unrelated fields).
float hash01(int x, int y, int salt);

// Smooth value noise in [0, 1] with `cellsX` × `cellsY` lattice cells across a picture of `size` pixels
// (more cells along one axis give streaks along the other).
float tilingNoise(float x, float y, int size, int cellsX, int cellsY, int salt);

// `octaves` layers of tilingNoise, each with twice the cells and half the weight; in [0, 1].
float tilingFbm(float x, float y, int size, int cellsX, int cellsY, int octaves, int salt);
inline float tilingFbm(float x, float y, int size, int cells, int octaves, int salt) {
    return tilingFbm(x, y, size, cells, cells, octaves, salt);
}

// Cellular noise: one jittered point per cell of a `cells` × `cells` grid over the picture.
struct CellSample {
    float nearest = 0.0f;  // pixels to the nearest point
    float second = 0.0f;   // pixels to the second nearest: (second − nearest) is small near a border
    int id = 0;            // the nearest point's cell, y × cells + x (after wrapping)
};
CellSample tilingCells(float x, float y, int size, int cells, int salt);

}  // namespace texgen
