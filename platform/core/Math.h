#pragma once
// Vector and rotation maths of the engine layer. World axes: x right, y up, z forward (left-handed).
// Angles are degrees at every API; rotations are quaternions inside. Whatever needs a sine, an arc tangent or
// a power goes through FloatMath.h (never the C library or glm's functions that call it), so play gives
// the same bits on every platform.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ef {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kWorldUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kWorldForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kWorldRight{1.0f, 0.0f, 0.0f};

// The identity rotation.
inline Quat identityRotation() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
Quat rotationFromEuler(Vec3 degrees);
// Euler angles in degrees (the inverse of rotationFromEuler, each in -180..180].
Vec3 eulerFromRotation(Quat rotation);
// Rotation whose forward is `direction` and whose up is as close to `up` as possible.
// A zero direction, or one parallel to `up`, keeps `fallback`.
Quat lookRotation(Vec3 direction, Vec3 up = kWorldUp, Quat fallback = identityRotation());
// The rotation of `radians` about the unit vector `axis`.
Quat angleAxis(float radians, Vec3 axis);
// Spherical interpolation from `from` (t = 0) to `to` (t = 1) the short way round.
Quat slerp(Quat from, Quat to, float t);
// Spherical interpolation with t clamped to 0..1.
Quat slerpClamped(Quat from, Quat to, float t);
// Linear interpolation with t clamped to 0..1.
Vec3 lerpClamped(Vec3 from, Vec3 to, float t);
float lerpClamped(float from, float to, float t);

}  // namespace ef
