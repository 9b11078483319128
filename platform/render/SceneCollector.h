#pragma once
// Collects what the world's cameras see this frame into a SceneDrawList: every live camera with a target
// texture (in drawing order), then the main camera onto the screen, then the main camera's flash. While
// there is no main camera to draw the screen, the screen shows the backdrop last live instead
// (ScreenBackdrop.h).
//
// A pass holds the live renderers (enabled, on an active entity, with a mesh) whose bounds meet the
// camera's view volume: opaque ones first, near to far so that what is in front hides what is behind
// before it is shaded, with the world-tiled surfaces (the floors) last for the same reason (what stands on
// a floor hides its pixels), and the renderers that a Silhouette keeps in sight after those, with the
// silhouettes before them; then the translucent ones (the first material's alpha below 1), far to near. A
// camera drawing into a texture shows its subject on its own background colour; the main camera sees the
// scene's backdrop, if it has one. Blob shadows lie under every visible thing of a character's size.

#include "platform/render/SceneDrawList.h"

namespace ef {

class World;

// What the screen is cleared to before anything is drawn on it.
inline constexpr Vec4 kNoCameraColour{0.08f, 0.08f, 0.1f, 1.0f};

SceneDrawList collectScene(World& world);

}  // namespace ef
