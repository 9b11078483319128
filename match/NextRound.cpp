#include "match/NextRound.h"

#include "match/GamePlay.h"
#include "platform/core/Entity.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"

void NextRound::onTriggerBegin(const ef::Contact& contact) {
    if (!contact.other || !contact.other->hasTag("MainPlayer")) return;
    ef::Collider* own = entity().getComponent<ef::Collider>();
    // Events of one physics step are delivered together: a second player collider entering in the same
    // step as the first must not start the round again once the trigger has been switched off.
    if (own && !own->enabled()) return;
    GamePlay* play = GamePlay::Instance(world());
    if (!play) return;

    world().module<ef::PrefStore>().setInt(prefkeys::RoundNumber, ef::saturatingAdd(play->RoundNumber, 1));
    play->GenerateEnemyy(ef::saturated(2 * static_cast<std::int64_t>(play->EnvironmentNumber) + 1), true);
    if (own) own->setEnabled(false);  // once per level
}
