#include "player/PlayerComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "player/CameraScript.h"
#include "player/Player.h"
#include "player/TextureAnimation.h"
#include "player/ToolProperties.h"

void registerPlayerComponents(ef::ComponentRegistry& registry) {
    // each component type of this folder is added here as it is written
    registry.add<CameraScript>();
    registry.add<Player>();
    registry.add<TextureAnimation>();
    registry.add<ToolProperties>();
}
