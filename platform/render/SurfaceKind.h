#pragma once
// SurfaceKind: how a material's surface is shaded, read from which properties it has. Each kind is one
// program of the renderer backend.

namespace ef {

class Material;

enum class SurfaceKind {
    Standard,    // material colour × main texture × vertex colour, lit
    ToolGlow,    // lit, with the main texture glowing below the float "_CutOff" of texture v
    HeightBand,  // coloured by world height: "_Heights", "_HeightsColors", "_HeightsLength"
    WorldTiled,  // textured in world space every "_TileSize" metres (the arena's floors)
};

// A material with height bands is banded; else one with a tile size is world-tiled; else one with a
// cut-off glows; else it is standard.
SurfaceKind surfaceOf(const Material& material);

}  // namespace ef
