#pragma once
// When two colliders count as touching.

#include <LinearMath/btScalar.h>

namespace ef::physics_detail {

// Surfaces closer than this touch (metres): Bullet keeps contact points a little beyond contact, and a
// resting body hovers within a few millimetres of what it rests on.
inline constexpr btScalar kTouchDistance = btScalar(0.01);

}  // namespace ef::physics_detail
