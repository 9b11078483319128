#include "player/PlayerComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "player/Bullet.h"

void registerPlayerComponents(ef::ComponentRegistry& registry) {
    registry.add<Bullet>();
    registry.addEnum<Bullet::TypeofWeapon>({{"Bullet", 0}, {"Missle", 1}});
}
