#pragma once
// Backdrop: what the camera sees where nothing is drawn, a gradient over the view direction's elevation
// from the horizon colour (looking level) to the zenith colour (looking straight up or straight down),
// so an arena seen from above floats in sky. The most recently live backdrop is the one drawn; without
// one the camera's background colour fills the view. While no camera draws the screen at all (a panel
// has hidden the arena, a scene is loading), the screen shows the look of the backdrop last live, with
// its accents (ScreenBackdrop.h).

#include <vector>

#include "platform/core/Component.h"

namespace ef {

// The colours of a backdrop.
struct BackdropLook {
    Vec4 zenith{0.56f, 0.83f, 1.0f, 1.0f};  // straight up or down, components 0..1
    Vec4 horizon{0.9f, 0.97f, 1.0f, 1.0f};  // level with the camera
    std::vector<Vec4> accents;              // the theme's bright colours, for what is drawn over the sky
};

class Backdrop : public ComponentOf<Backdrop> {
public:
    static void describe(TypeBuilder<Backdrop>& type);

    Vec4 zenithColour = BackdropLook{}.zenith;
    Vec4 horizonColour = BackdropLook{}.horizon;
    std::vector<Vec4> accentColours;

    BackdropLook look() const { return {zenithColour, horizonColour, accentColours}; }

    // The colour seen along `direction` (world space, any length; zero reads as level).
    Vec4 colourAlong(Vec3 direction) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ef
