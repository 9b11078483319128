#include "match/OutCollider.h"

#include "match/GamePlay.h"
#include "match/KnockOut.h"
#include "platform/core/World.h"
#include "player/Bullet.h"

void OutCollider::onContactBegin(const ef::Contact& contact) {
    ef::Entity* other = contact.other;
    if (!other || other->isDestroying()) return;
    GamePlay* play = GamePlay::Instance(world());

    if (other->hasTag("MainPlayer")) {
        if (play) play->LevelFailed();
        world().destroy(*other);
        return;
    }
    // Missiles are tagged like the tool; the tool itself carries no Bullet and stays.
    if (other->hasTag("Weapon") && other->getComponent<Bullet>()) {
        world().destroy(*other);
        return;
    }
    if (other->hasTag("Enemy") && play) {
        // The knock-out that opens a window is its first count.
        if (!play->isComboTimeRunniing) play->Combotimer();
        if (play->isComboTimeRunniing) play->Combos += 1;
        knockOutEnemy(*other, knockout::kAtOutCollider);
    }
}
