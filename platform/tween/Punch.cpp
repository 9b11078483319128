/*
 * Computes a fading sine whose backward swings are scaled separately.
 */
#include "platform/tween/Punch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/FloatMath.h"

namespace ef {

float punchOffset(float t, int vibrato, float elasticity) {
    // The negated test also sends a NaN t to 0.
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    const int cycles = std::max(vibrato, 1);
    const float swing = math::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(cycles) * t);
    const float bounce = std::isnan(elasticity) ? 0.0f : std::clamp(elasticity, 0.0f, 1.0f);
    // With vibrato 1 and elasticity 0.5, t = 0.25 gives 0.75 and t = 0.75 gives -0.125.
    return (1.0f - t) * (swing < 0.0f ? swing * bounce : swing);
}

}  // namespace ef
