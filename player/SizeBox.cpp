#include "player/SizeBox.h"

#include "platform/core/World.h"
#include "player/Bullet.h"
#include "player/Player.h"

void SizeBox::describe(ef::TypeBuilder<SizeBox>& t) {
    t.name("SizeBox");
}

void SizeBox::onContactBegin(const ef::Contact& contact) {
    // Tool and body can start touching in the same step; a pickup grows the tool once.
    if (entity().isDestroying() || !contact.other) return;
    const ef::Entity& other = *contact.other;
    if (!other.hasTag("Weapon") && !other.hasTag("MainPlayer")) return;
    if (other.getComponent<Bullet>()) return;  // missiles carry the "Weapon" tag too
    Player* player = Player::of(world());
    if (!player) return;
    player->ScaleTool();
    world().destroy(entity());
}
