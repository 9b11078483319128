// Coin pickups: what a touch by the tool, a missile or anything else does.

#include "meta/Coin.h"

#include "meta/CollectCoinEffect.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Contact.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "player/Bullet.h"
#include "services/SoundCues.h"

namespace {
constexpr const char* kWeaponTag = "Weapon";  // the player's tool and the player's missiles
}

void Coin::describe(ef::TypeBuilder<Coin>& t) {
    t.name("Coin");
}

void Coin::onContactBegin(const ef::Contact& contact) {
    touchedBy(contact.other);
}

void Coin::onTriggerBegin(const ef::Contact& contact) {
    touchedBy(contact.other);
}

void Coin::touchedBy(ef::Entity* other) {
    if (!other || !other->hasTag(kWeaponTag) || collected_) return;
    if (other->getComponent<Bullet>()) {
        world().destroy(*other);
        return;
    }
    collected_ = true;
    world().module<ef::AudioService>().play(cues::kCoin);
    if (CollectCoinEffect* effect = CollectCoinEffect::_instace(world())) effect->ExecutePickup(transform());
    world().destroy(entity());
}
