#pragma once
// The coin pickup's part of the level scene: the in-play panel's coin icon and counter, and the pickup
// effect (on its own top-level entity) that flies a coin image from a collected coin to the icon.

#include <nlohmann/json.hpp>

namespace levelgen {

// Adds the icon and counter to the in-play panel and the effect to `entities` (the scene's top level,
// after the canvas and the camera exist).
void addCoinContent(nlohmann::ordered_json& entities);

}  // namespace levelgen
