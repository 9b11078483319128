/*
 * Fills the menu's title on every enable, so it follows the saved level number; an entity without
 * a Text is left alone.
 */
#include "meta/MenuLevelTitle.h"

#include "match/LevelTitle.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "state/Progress.h"

void MenuLevelTitle::describe(ef::TypeBuilder<MenuLevelTitle>& t) {
    t.name("MenuLevelTitle");
}

void MenuLevelTitle::onEnable() {
    if (ef::Text* text = entity().getComponent<ef::Text>())
        text->text = levelTitle(progress::levelNumber(world().module<ef::PrefStore>()));
}
