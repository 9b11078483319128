#pragma once
// The level scene's feedback effects that live in the scene itself (the templates hold the rest): the
// camera's shake and flash, and the warm aura on the carried tool while the fever meter is full.

#include <nlohmann/json.hpp>

namespace levelgen {

// Adds the CameraShake and the ScreenFlash to the level's camera.
void addCameraEffects(nlohmann::ordered_json& camera);

// The aura's emitter, for the object shown on a tool while the fever meter is full: a steady stream of
// rising embers, and a burst when it appears and when the fever strike starts.
nlohmann::ordered_json feverAuraEmitter();

}  // namespace levelgen
