/*
 * Polls the strike button each frame and passes a new press to the Player on the same entity;
 * holding it repeats nothing.
 */
#include "player/StrikeInput.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "player/Player.h"

void StrikeInput::describe(ef::TypeBuilder<StrikeInput>& t) {
    t.name("StrikeInput");
}

void StrikeInput::onUpdate(float /*frameSeconds*/) {
    if (!world().input().buttonPressedThisFrame(kButton)) return;
    if (Player* player = entity().getComponent<Player>()) player->WeaponSize();
}
