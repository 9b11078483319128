#pragma once
// The interface's frames: the nine-sliced button and panel, the bar's pill, the coin, and the three states
// of a skin button.

#include <vector>

#include "tools/texgen/TextureCatalog.h"

namespace texgen {

// Frames are drawn in greys so that an image's colour tints them: a white face tinted green stays a clear
// green, its darker bottom edge a deeper one. Each gives the borders its slices keep (pixels).
inline constexpr float kButtonBorder = 32.0f;  // textures/ui-button.png, 96 x 96
inline constexpr float kPanelBorder = 36.0f;   // textures/ui-panel.png, 96 x 96
inline constexpr float kPillBorder = 16.0f;    // textures/ui-pill.png, 64 x 32

std::vector<GeneratedTexture> interfaceTextures();

}  // namespace texgen
