#pragma once
// Canvas: the root of an interface drawn over the screen. Its space is the screen in canvas units: one unit
// is `scaleFactor()` pixels, the origin at the screen's centre, y up. Rect transforms under it lay out
// against its rectangle. Canvases are not nested: a canvas is the top of its interface.

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace ef {

// How a canvas turns canvas units into pixels.
enum class CanvasScaleMode {
    ConstantPixelSize,    // one unit is `constantScale` pixels whatever the screen
    ScaleWithScreenSize,  // the reference resolution is stretched to the screen
    // The reference resolution as large as it fits inside the screen's safe area: the side that is narrower
    // for the reference decides (a tall phone matches its width, a tablet or a landscape screen its height),
    // so a layout drawn for the reference holds on every shape of screen.
    FitInSafeArea,
};

class Canvas : public ComponentOf<Canvas> {
public:
    static void describe(TypeBuilder<Canvas>& type);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{540.0f, 960.0f};  // canvas units of the whole screen at scale 1, pixels
    // With ScaleWithScreenSize: 0 matches the screen's width to the reference width, 1 its height, and
    // values between blend the two (geometrically, so halfway on a screen twice as wide as tall is even).
    float matchWidthOrHeight = 0.0f;
    float constantScale = 1.0f;  // pixels per unit with ConstantPixelSize
    int sortOrder = 0;           // canvases with a higher order are drawn over (and take the pointer first)

    // Pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The screen in canvas units, centred on the origin.
    Rect rect() const;
    // The screen's safe area (Input::safeArea) in the same units and place.
    Rect safeRect() const;
    // A viewport point (0..1 across the screen) as a point of the canvas (units, origin at the centre).
    Vec2 viewportToCanvasPoint(Vec2 viewport) const;
    // Places the canvas entity over the screen: position at the screen's centre in pixels, no rotation,
    // scale scaleFactor(). Rect transforms call this before they measure.
    void refresh();

    // ---- hooks ----
    // Joins and leaves the world's CanvasList.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace ef
