/*
 * Adds Enemy, and no other type, to the caller's registry.
 */
#include "enemies/EnemiesComponents.h"

#include "enemies/Enemy.h"
#include "platform/core/ComponentRegistry.h"

void registerEnemiesComponents(ef::ComponentRegistry& registry) {
    registry.add<Enemy>();
}
