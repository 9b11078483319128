#include "player/Bullet.h"

#include "match/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "player/Player.h"

void Bullet::describe(ef::TypeBuilder<Bullet>& t) {
    t.name("Bullet");
    t.field("_typeweapon", &Bullet::_typeweapon);
}

void Bullet::onContactBegin(const ef::Contact& contact) {
    const ef::Entity* other = contact.other;
    if (!other) return;
    switch (_typeweapon) {
    case TypeofWeapon::Bullet:
        // A gun enemy's bullet that strikes the player's tool pushes the player along the bullet's flight.
        // The destruction waits for the end of the frame, so the bullet's direction is still its own here.
        if (other->hasTag("Weapon")) {
            world().destroy(entity());
            if (GameManager* manager = GameManager::Instance.get()) {
                if (Player* player = manager->playerScript.get()) player->BulletHit(transform().forward());
            }
        }
        break;
    case TypeofWeapon::Missle:
        // The missile's burst is not written yet: a missile contact does nothing for now.
        break;
    }
}
