/*
 * Looks a layer name up in a small fixed table by exact, case-sensitive comparison: "Enemy" gives
 * 9, while "enemy" or a number written as text gives no value.
 */
#include "platform/core/Layers.h"

#include <array>
#include <utility>

namespace ef {

std::optional<int> layerFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 9> kNames{{
        {"Default", 0},
        {"TransparentFX", 1},
        {"IgnoreRayCast", kIgnoreRayCastLayer},
        {"Water", 4},
        {"UI", kUiLayer},
        {"Player", 8},
        {"Enemy", 9},
        {"Ground", 10},
        {"Debris", 11},
    }};
    for (const auto& [layerName, layer] : kNames) {
        if (layerName == name) return layer;
    }
    return std::nullopt;
}

}  // namespace ef
