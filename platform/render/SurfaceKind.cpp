/*
 * Sorts materials into shading kinds by testing which properties they have, not their values; the
 * first match wins, so the order of tests matters.
 */
#include "platform/render/SurfaceKind.h"

#include "platform/render/Material.h"

namespace ef {

SurfaceKind surfaceOf(const Material& material) {
    if (material.hasInt("_HeightsLength") || material.hasFloatArray("_Heights"))
        return SurfaceKind::HeightBand;
    if (material.hasFloat("_TileSize")) return SurfaceKind::WorldTiled;
    if (material.hasFloat("_CutOff")) return SurfaceKind::ToolGlow;
    return SurfaceKind::Standard;
}

}  // namespace ef
