#pragma once
// DrawList: everything one frame of a world shows, for a renderer backend to draw without reading the
// world: the cameras' passes and the flash (SceneDrawList), then the interface over them
// (InterfaceDrawList). collectDrawList fills it; the GL backend draws it (GlRenderer), the same on the
// desktop and in the browser.

#include "platform/render/SceneDrawList.h"
#include "platform/ui/InterfaceDrawList.h"

namespace ef {

class World;

struct DrawList {
    int width = 0;  // of the framebuffer drawn into, pixels
    int height = 0;
    SceneDrawList scene;
    InterfaceDrawList interface;
};

// The frame of `world` on a framebuffer of `width` × `height` pixels: the scene's part (collectScene),
// then the interface's (collectInterface). Lays the canvases out, and changes nothing else.
DrawList collectDrawList(World& world, int width, int height);

}  // namespace ef
