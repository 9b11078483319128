#pragma once
// The trigger volume between the zones: the player walking in starts round 1, once per level.

#include "platform/core/Component.h"

class NextRound : public ef::ComponentOf<NextRound> {
public:
    static void describe(ef::TypeBuilder<NextRound>& t) { t.name("NextRound"); }
    void onTriggerBegin(const ef::Contact& contact) override;
};
