#pragma once
// DrawListCollector: makes the DrawList of a frame, the scene's part (collectScene) and then the
// interface's (InterfaceCollector). Kept from frame to frame for the fonts it has read.

#include "platform/ui/DrawList.h"
#include "platform/ui/InterfaceCollector.h"

namespace ef {

class World;

class DrawListCollector {
public:
    // The frame of `world` on a framebuffer of `width` × `height` pixels. Lays the canvases out (it
    // places their entities over the screen), and changes nothing else.
    DrawList collect(World& world, int width, int height);
    // Whether labels can be drawn at all: the default font reads.
    bool hasDefaultFont() { return interface_.face("") != nullptr; }

private:
    InterfaceCollector interface_;
};

}  // namespace ef
