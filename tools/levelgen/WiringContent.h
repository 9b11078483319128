#pragma once
// What joins the level scene's built pieces to each other and to the player: the stick's press and
// release, the off-screen arrows' tracker on the main camera, the unlock displays' preview stages, and
// the outside SDKs' start-up object that both scenes name (built once per run, whichever scene comes first).

#include <nlohmann/json.hpp>

namespace levelgen {

// Adds the level's wiring to `entities` (the scene's top level, once the canvas, the camera and the level
// flow exist).
void addLevelWiring(nlohmann::ordered_json& entities);

// The top-level entity that starts the outside SDKs, first in each scene so that they start before anything
// reports; kept across loads, so the first scene to load builds it and every later load finds it.
nlohmann::ordered_json sdkStartupEntity();

}  // namespace levelgen
