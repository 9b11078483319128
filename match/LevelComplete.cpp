#include "match/LevelComplete.h"

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/KnockOut.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider.h"

void LevelComplete::onContactBegin(const ef::Contact& contact) {
    ef::Entity* other = contact.other;
    if (!other) return;
    if (other->hasTag("MainPlayer")) {
        // The player walks through from now on, and enemies landing here later are no longer knocked out.
        if (auto* own = entity().getComponent<ef::Collider>()) own->setTrigger(true);
        if (GameManager* manager = GameManager::Instance(world()))
            manager->gameState = GameManager::GameState::end;
        if (GamePlay* play = GamePlay::Instance(world())) play->LevelCompleted();
        return;
    }
    if (other->hasTag("Enemy")) knockOutEnemy(*other, knockout::kAtFinish);
}
