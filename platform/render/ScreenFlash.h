#pragma once
// ScreenFlash: a brief tint over the 3D picture (under the interface), on a camera's entity: it starts at
// `peakOpacity` and fades to nothing over `seconds`.

#include "platform/core/Component.h"

namespace ef {

class World;

class ScreenFlash : public ComponentOf<ScreenFlash> {
public:
    static void describe(TypeBuilder<ScreenFlash>& type);

    // The flash of the main camera, or null when it has none.
    static ScreenFlash* ofMainCamera(World& world);

    Vec4 colour{1.0f};         // rgb of the flash, components 0..1 (alpha unused)
    float peakOpacity = 0.3f;  // 0..1 at the start
    float seconds = 0.1f;      // until it has faded out

    // Starts a flash now.
    void Flash();
    // Opacity to draw with now, 0..peakOpacity; 0 when no flash is running.
    float opacity() const;

private:
    double start_ = 0.0;
    bool started_ = false;
};

}  // namespace ef
