#pragma once
// A size pickup on the arena: touched by the player's tool or body, it grows the selected tool and
// disappears.

#include "platform/core/Component.h"

class SizeBox : public ef::ComponentOf<SizeBox> {
public:
    static void describe(ef::TypeBuilder<SizeBox>& t);

    // A collider starts touching the pickup: the tool or the body (not a missile) collects it.
    void onContactBegin(const ef::Contact& contact) override;
};
