#pragma once
// What a contact or trigger hook learns about the other side.

#include "platform/core/Math.h"

namespace ef {

class Entity;
class Collider;  // defined by the physics layer

struct Contact {
    Entity* other = nullptr;            // the entity of the other collider
    Collider* otherCollider = nullptr;  // the other collider itself
    Vec3 point{0.0f};                   // a world-space contact point (zero for triggers)
    Vec3 normal{0.0f};                  // world-space normal pointing from the other side towards us
};

}  // namespace ef
