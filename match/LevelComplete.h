#pragma once
// The finish: the player touching it wins the level; an enemy touching it is knocked out.

#include "platform/core/Component.h"

class LevelComplete : public ef::ComponentOf<LevelComplete> {
public:
    static void describe(ef::TypeBuilder<LevelComplete>& t) { t.name("LevelComplete"); }
    void onContactBegin(const ef::Contact& contact) override;
};
