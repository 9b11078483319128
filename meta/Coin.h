#pragma once
// A coin on the arena: touched by the player's tool it starts the pickup effect and disappears; a player
// missile that touches it is destroyed instead and the coin stays.

#include "platform/core/Component.h"

class Coin : public ef::ComponentOf<Coin> {
public:
    static void describe(ef::TypeBuilder<Coin>& t);

    // A solid collider touched this coin.
    void onContactBegin(const ef::Contact& contact) override;
    // A collider entered this coin's trigger (or this coin entered a trigger): the same as a touch.
    void onTriggerBegin(const ef::Contact& contact) override;

private:
    void touchedBy(ef::Entity* other);
    bool collected_ = false;  // the pickup has started; later touches in the same frame are ignored
};
