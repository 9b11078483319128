#include "enemies/Traps.h"

#include <vector>

#include "enemies/Enemy.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

void Traps::describe(ef::TypeBuilder<Traps>& t) {
    t.name("Traps");
    t.field("tp", &Traps::tp);
    t.field("_anim", &Traps::_anim);
}

std::optional<ef::Vec3> Traps::strikeHalfExtents(trapType kind) {
    switch (kind) {
        case trapType::Gloves:
            return ef::Vec3(2.0f, 2.0f, 1.8f);
        case trapType::plate:
            return ef::Vec3(2.8f, 0.2f, 2.8f);  // a flat slab
        case trapType::Rock:
            return std::nullopt;  // a rock only rolls; it strikes nothing
    }
    return std::nullopt;
}

void Traps::onFixedUpdate(float /*stepSeconds*/) {
    const std::optional<ef::Vec3> halfExtents = strikeHalfExtents(tp);
    if (!halfExtents || !_anim || !_anim->isPlaying()) return;

    const ef::Transform& own = transform();
    const std::vector<ef::Collider*> found =
        world().module<ef::PhysicsWorld>().overlapBox(own.position(), *halfExtents, own.rotation());
    // Collected first: a hit may change the scene the colliders belong to. One entry per collider, so an
    // enemy with two colliders in the box is hit twice.
    std::vector<ef::Ref<Enemy>> struck;
    for (const ef::Collider* collider : found) {
        const ef::Entity& other = collider->entity();
        if (!other.hasTag("Enemy")) continue;
        if (Enemy* enemy = other.getComponent<Enemy>()) struck.emplace_back(enemy);
    }
    for (const ef::Ref<Enemy>& enemy : struck) {
        if (enemy) enemy->HitByTraps(entity());
    }
}
