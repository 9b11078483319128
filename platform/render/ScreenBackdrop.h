#pragma once
// What the screen shows while no camera draws it (a panel has hidden the arena, a scene is loading): the
// sky of the backdrop last live, from its horizon colour at the bottom of the screen to its zenith colour
// at the top, with soft round lights in the theme's accent colours scattered over it, in place of an
// empty screen of one colour.

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/SceneDrawList.h"

namespace ef {

struct BackdropLook;

// The picture as triangles in clip space (the sky first, then the lights, alpha-blended) for a screen of
// `screen` pixels (the lights stay round on any shape of screen).
std::vector<SceneVertex> screenBackdrop(const BackdropLook& look, Vec2 screen);

}  // namespace ef
