#include "player/PlayerComponents.h"

#include "platform/core/ComponentRegistry.h"

void registerPlayerComponents(ef::ComponentRegistry& registry) {
    (void)registry;  // each component type of this folder is added here as it is written
}
