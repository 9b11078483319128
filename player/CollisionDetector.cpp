/*
 * Sweeps a row of short rays from a collider every frame and reports each enemy hit to its
 * StrikeTarget. The ray direction's sign is settled once at the start; each update then takes the
 * row's first origin from the collider's current bounds and casts the rays from left to right.
 */
#include "player/CollisionDetector.h"

#include <limits>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/StrikeTarget.h"

namespace {

// Reach of each ray, metres.
constexpr float kRayReach = 0.25f;
// Colour of the rays' debug lines (yellow).
constexpr ef::Vec4 kRayColour{1.0f, 0.92f, 0.016f, 1.0f};

}  // namespace

void CollisionDetector::describe(ef::TypeBuilder<CollisionDetector>& t) {
    t.name("CollisionDetector");
    t.field("MovingForce", &CollisionDetector::MovingForce);
    t.field("NoOfRays", &CollisionDetector::NoOfRays);
    t.field("_col", &CollisionDetector::_col);
    t.field("_player", &CollisionDetector::_player);
}

void CollisionDetector::onStart() {
    LengthOfRay = kRayReach;
    // Decided once: a forward axis that points downward at the start has its rays reversed, and
    // later rotation does not change the sign.
    DirectionFactor = transform().forward().y < 0.0f ? -1.0f : 1.0f;
}

void CollisionDetector::onUpdate(float /*frameSeconds*/) {
    const ef::Collider* collider = _col.get();
    if (!collider) return;
    const ef::Vec3 here = transform().position();
    StartPoint = ef::Vec3(collider->worldBounds().min.x + margin, here.y, here.z);
    hitted();
}

void CollisionDetector::hitted() {
    Origin = StartPoint;
    // _col is used unchecked here because onUpdate() returns early when it is empty.
    const float width = _col->worldBounds().size().x;
    i = 0;
    // With a single ray the spacing is never used; it is infinite rather than a division by zero.
    DistanceBetweenRays = NoOfRays > 1 ? (width - 2.0f * margin) / static_cast<float>(NoOfRays - 1)
                                       : std::numeric_limits<float>::infinity();
    // The loop below runs its body before testing the count, so zero or fewer rays must leave
    // here.
    if (NoOfRays < 1) return;

    ef::PhysicsWorld& physics = world().module<ef::PhysicsWorld>();
    do {
        const ef::Vec3 direction = glm::normalize(transform().forward() * DirectionFactor);
        HitInfo = physics.rayCast(Origin, direction, LengthOfRay);
        physics.drawRay(Origin, direction * LengthOfRay, kRayColour);
        if (HitInfo && HitInfo->collider) {
            ef::Entity& other = HitInfo->collider->entity();
            ef::Entity* thrower = _player.get();
            // Hits are not merged: an enemy touched by three rays gets three calls in the frame.
            StrikeTarget* enemy = other.hasTag("Enemy") ? other.getComponent<StrikeTarget>() : nullptr;
            if (enemy && thrower) enemy->HitByBigObject(*thrower, true);
        }
        Origin += ef::Vec3(DistanceBetweenRays, 0.0f, 0.0f);
        ++i;
    } while (i < NoOfRays);
}
