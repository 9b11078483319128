#pragma once
// A line segment drawn for developers by the renderer; it has no effect on play.

#include "platform/core/Math.h"

namespace ef {

struct DebugLine {
    Vec3 from{0.0f};                      // world-space start, metres
    Vec3 to{0.0f};                        // world-space end, metres
    Vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};  // linear RGBA, 0..1
};

}  // namespace ef
