#pragma once
// A projectile: a gun enemy's bullet or the player's missile.

#include <cstdint>

#include "platform/core/Component.h"

namespace ef {
class Entity;
}

class Bullet : public ef::ComponentOf<Bullet> {
public:
    enum class TypeofWeapon : std::int32_t { Bullet = 0, Missle = 1 };

    static void describe(ef::TypeBuilder<Bullet>& t);

    TypeofWeapon _typeweapon = TypeofWeapon::Bullet;  // which projectile this is

    void onContactBegin(const ef::Contact& contact) override;

private:
    // A missile's burst: throws every enemy collider within a metre of the touched enemy.
    void burstAround(const ef::Entity& touched);
};
