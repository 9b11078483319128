#pragma once
// The menu scene's behaviour: the menu controller on "Menu" with every field it binds, the bindings of the
// home and skin panels' buttons, and the offline clock on its own top-level entity.

#include <nlohmann/json.hpp>

namespace levelgen {

// The number of skins: one button per body material of the player.
inline constexpr int kSkinCount = 10;

// Adds the menu's components and bindings to `document` (the menu scene as laid out by menuSceneText).
void addMenuContent(nlohmann::ordered_json& document);

}  // namespace levelgen
