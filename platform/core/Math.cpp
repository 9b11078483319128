/*
 * Converts between Euler degrees and quaternions, builds a rotation from a direction, and blends
 * rotations, vectors and floats. Both Euler conversions rely on the same yaw * pitch * roll
 * product, so changing its order in one breaks the round trip through the other. No state is kept
 * between calls.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace ef {

Quat rotationFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = glm::angleAxis(r.y, kWorldUp);
    const Quat pitch = glm::angleAxis(r.x, kWorldRight);
    const Quat roll = glm::angleAxis(r.z, kWorldForward);
    return glm::normalize(yaw * pitch * roll);
}

Vec3 eulerFromRotation(Quat rotation) {
    // Decompose rotation = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Column-major: m[col][row]. Forward column is m[2], up column is m[1].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Near 90 degrees of pitch either way, the cosine shared by both atan2 pairs vanishes, so only
    // a combined turn can be read: pitch 90, yaw 30, roll 10 comes back as yaw 20, roll 0.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(Vec3(pitch, yaw, roll));
}

Quat lookRotation(Vec3 direction, Vec3 up, Quat fallback) {
    const float length = glm::length(direction);
    // Negated so that a NaN length also returns the fallback.
    if (!(length > 1e-5f)) return fallback;
    const Vec3 forward = direction / length;
    Vec3 right = glm::cross(up, forward);
    const float rightLength = glm::length(right);
    if (!(rightLength > 1e-6f)) return fallback;
    right /= rightLength;
    const Vec3 trueUp = glm::cross(forward, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = trueUp;
    basis[2] = forward;
    return glm::normalize(glm::quat_cast(basis));
}

Quat slerpClamped(Quat from, Quat to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

Vec3 lerpClamped(Vec3 from, Vec3 to, float t) {
    return glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

float lerpClamped(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace ef
