#include "player/PlayerComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "player/Player.h"

void registerPlayerComponents(ef::ComponentRegistry& registry) {
    // each component type of this folder is added here as it is written
    registry.add<Player>();
}
