#pragma once
// InterfaceCollector: collects what the interface draws this frame into an InterfaceDrawList: every live
// canvas in drawing order, each element of it (parents before children) with its image, then its label;
// then the immediate-mode draws of the frame. Images and labels under a button that is not interactable
// are greyed. It keeps the fonts that labels name, read once each.

#include "platform/ui/FontLibrary.h"
#include "platform/ui/InterfaceDrawList.h"

namespace ef {

class RectTransform;
class World;

class InterfaceCollector {
public:
    // The interface of `world` on a screen `screenHeight` pixels high (immediate-mode draws count y from
    // its top).
    InterfaceDrawList collect(World& world, int screenHeight);
    // The face of a label's `font` value (FontLibrary::face).
    std::shared_ptr<const FontFace> face(const std::string& font) { return fonts_.face(font); }

private:
    void addCanvases(World& world, InterfaceDrawList& list);
    void addText(const Text& text, RectTransform& rect, InterfaceDrawList& list);

    FontLibrary fonts_;
};

}  // namespace ef
