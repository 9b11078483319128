#pragma once
// A solid out-of-bounds collider: the player landing on it fails the level, a missile is destroyed, an
// enemy is knocked out and counted towards combos.

#include "platform/core/Component.h"

class OutCollider : public ef::ComponentOf<OutCollider> {
public:
    static void describe(ef::TypeBuilder<OutCollider>& t) { t.name("OutCollider"); }
    void onContactBegin(const ef::Contact& contact) override;
};
