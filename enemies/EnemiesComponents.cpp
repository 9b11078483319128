#include "enemies/EnemiesComponents.h"

#include "platform/core/ComponentRegistry.h"

void registerEnemiesComponents(ef::ComponentRegistry& registry) {
    (void)registry;  // each component type of this folder is added here as it is written
}
