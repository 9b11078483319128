#pragma once
// CameraShakeSource: shakes the main camera each time it becomes enabled, so a template (the debris of a
// knock-out, say) shakes the picture when a copy of it appears.

#include "platform/core/Component.h"

namespace ef {

class CameraShakeSource : public ComponentOf<CameraShakeSource> {
public:
    static void describe(TypeBuilder<CameraShakeSource>& type);

    float amplitude = 0.12f;  // metres at the start
    float seconds = 0.25f;    // until it has faded out

    void onEnable() override;
};

}  // namespace ef
