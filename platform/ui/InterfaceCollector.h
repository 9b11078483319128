#pragma once
// Collects what the interface draws this frame into an InterfaceDrawList: every live canvas in drawing
// order, each element of it (parents before children) with its image, then its label (set in the faces
// of the world's FontLibrary); then the immediate-mode draws of the frame. Images and labels under a
// button that is not interactable are greyed.

#include "platform/ui/InterfaceDrawList.h"

namespace ef {

class World;

// The interface of `world` on a screen `screenHeight` pixels high (immediate-mode draws count y from its
// top). Lays the canvases out (it places their entities over the screen) and changes nothing else.
InterfaceDrawList collectInterface(World& world, int screenHeight);

}  // namespace ef
