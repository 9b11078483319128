#include "player/Bullet.h"

#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/Player.h"
#include "state/StrikeTarget.h"

namespace {

// Reach of a missile's burst around the enemy it touched, metres.
constexpr float kBurstRadius = 1.0f;

}  // namespace

void Bullet::describe(ef::TypeBuilder<Bullet>& t) {
    t.name("Bullet");
    t.field("_typeweapon", &Bullet::_typeweapon);
}

void Bullet::onContactBegin(const ef::Contact& contact) {
    const ef::Entity* other = contact.other;
    if (!other) return;
    switch (_typeweapon) {
        case TypeofWeapon::Bullet:
            // A gun enemy's bullet that strikes the player's tool pushes the player along the bullet's
            // flight. The destruction waits for the end of the frame, so the bullet's direction is still its
            // own here.
            if (other->hasTag("Weapon")) {
                world().destroy(entity());
                if (Player* player = Player::of(world())) player->BulletHit(transform().forward());
            }
            break;
        case TypeofWeapon::Missle:
            if (other->hasTag("Enemy")) {
                burstAround(*other);
                world().destroy(entity());
            } else if (other->hasTag("SizeBox")) {
                world().destroy(entity());
            }
            // Anything else (walls, the floor) leaves the missile flying on.
            break;
    }
}

void Bullet::burstAround(const ef::Entity& touched) {
    // The touched enemy is thrown through the query like its neighbours: once per collider of it there.
    const std::vector<ef::Collider*> found =
        world().module<ef::PhysicsWorld>().overlapSphere(touched.transform().position(), kBurstRadius);
    for (ef::Collider* collider : found) {
        ef::Entity& other = collider->entity();
        if (!other.hasTag("Enemy")) continue;
        if (StrikeTarget* enemy = other.getComponent<StrikeTarget>()) enemy->HitByMissle(entity(), true);
    }
}
