#pragma once
// Keeps the front weapon object on its anchor, except while the missile tool's strike window is open.

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace ef {
class Rigidbody;
}

class Player;

class Weapon : public ef::ComponentOf<Weapon> {
public:
    static void describe(ef::TypeBuilder<Weapon>& t);

    ef::Ref<ef::Rigidbody> rb;           // no operation reads it
    ef::Ref<ef::Entity> FrontWeapon;     // the object that follows the anchor
    ef::Ref<ef::Entity> corenerweapons;  // the anchor whose world position and rotation it takes
    ef::Ref<ef::Entity> ScaleWeapon;     // no operation reads it
    ef::Ref<Player> playerScript;        // the player, for the missile tool's strike window

    // Snaps FrontWeapon to the anchor unless Tool3's window is open.
    void onUpdate(float frameSeconds) override;
};
