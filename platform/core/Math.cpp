/*
 * Builds rotations from angles or directions, splits them back into Euler angles, and blends them.
 * Euler angles become three angleAxis turns multiplied together, and eulerFromRotation reads the
 * same product back out of its matrix. The functions share no state.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/FloatMath.h"

namespace ef {

Quat rotationFromEuler(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat yaw = angleAxis(r.y, kWorldUp);
    const Quat pitch = angleAxis(r.x, kWorldRight);
    const Quat roll = angleAxis(r.z, kWorldForward);
    return glm::normalize(yaw * pitch * roll);
}

Vec3 eulerFromRotation(Quat rotation) {
    // Decompose rotation = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Column-major: m[col][row]. Forward column is m[2], up column is m[1].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = math::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Both arguments of each atan2 carry the factor cos(pitch), which fades to nothing near ±90
    // degrees. Past about 89.2 degrees only yaw and roll combined can be told apart: (90, 50, 20)
    // comes back as about (90, 30, 0), the same rotation.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = math::atan2(m[2][0], m[2][2]);
        roll = math::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold roll into yaw.
        yaw = math::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(Vec3(pitch, yaw, roll));
}

Quat lookRotation(Vec3 direction, Vec3 up, Quat fallback) {
    const float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length also gives the fallback.
    if (!(length > 1e-5f)) return fallback;
    const Vec3 forward = direction / length;
    Vec3 right = glm::cross(up, forward);
    const float rightLength = glm::length(right);
    if (!(rightLength > 1e-6f)) return fallback;
    right /= rightLength;
    // Already of unit length, since forward and right are perpendicular unit vectors.
    const Vec3 trueUp = glm::cross(forward, right);
    glm::mat3 basis;
    basis[0] = right;
    basis[1] = trueUp;
    basis[2] = forward;
    return glm::normalize(glm::quat_cast(basis));
}

Quat angleAxis(float radians, Vec3 axis) {
    float sine = 0.0f, cosine = 0.0f;
    // A quaternion holds half the angle: 90 degrees about y gives w and y of about 0.707.
    math::sinCos(radians * 0.5f, sine, cosine);
    return Quat(cosine, axis * sine);
}

Quat slerp(Quat from, Quat to, float t) {
    float cosAngle = glm::dot(from, to);
    if (cosAngle < 0.0f) {  // the other sign of `to` is the same rotation, and nearer
        to = -to;
        cosAngle = -cosAngle;
    }
    // Nearly the same rotation: sin(angle) would vanish below; a straight blend is as good.
    if (cosAngle > 1.0f - std::numeric_limits<float>::epsilon()) {
        return Quat(lerpClamped(from.w, to.w, t), lerpClamped(from.x, to.x, t), lerpClamped(from.y, to.y, t),
                    lerpClamped(from.z, to.z, t));
    }
    // t is not clamped on this path, so values outside 0..1 turn beyond the ends.
    const float angle = math::acos(cosAngle);
    return (math::sin((1.0f - t) * angle) * from + math::sin(t * angle) * to) / math::sin(angle);
}

Quat slerpClamped(Quat from, Quat to, float t) {
    return glm::normalize(slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

Vec3 lerpClamped(Vec3 from, Vec3 to, float t) {
    return glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

float lerpClamped(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace ef
