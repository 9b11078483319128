#pragma once
// Physics layers: an entity is on one layer (0..31); queries take a mask of layers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace ef {

using LayerMask = std::uint32_t;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRayCastLayer = 2;
inline constexpr int kUiLayer = 5;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What ray casts search unless told otherwise: everything but the "ignore ray cast" layer.
inline constexpr LayerMask kDefaultRayCastLayers = kAllLayers & ~(1u << kIgnoreRayCastLayer);

inline constexpr LayerMask layerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}

// Named layers that scene files may use instead of numbers.
std::optional<int> layerFromName(std::string_view name);

}  // namespace ef
