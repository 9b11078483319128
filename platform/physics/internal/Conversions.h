#pragma once
// Between our math types and Bullet's.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace ef::physics_detail {

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toEf(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toEf(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// The pose of an entity's transform (position and rotation; scale goes into the shapes).
inline btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

}  // namespace ef::physics_detail
