#pragma once
// Whether the simulation still counts a component: from a destruction request on, it takes no part.

#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"

namespace ef::physics_detail {

// Destruction is flagged on the entity it was asked for; its subtree goes with it.
inline bool beingDestroyed(const Entity& entity) {
    return entity.isDestroying();
}

inline bool isGone(const Collider& c) {
    return beingDestroyed(c.entity());
}

}  // namespace ef::physics_detail
