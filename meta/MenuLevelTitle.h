#pragma once
// The menu's title: the level the player is on ("Level " and the saved level number plus one), written
// into the Text on its entity whenever it is enabled.

#include "platform/core/Component.h"

class MenuLevelTitle : public ef::ComponentOf<MenuLevelTitle> {
public:
    static void describe(ef::TypeBuilder<MenuLevelTitle>& t);

    void onEnable() override;
};
