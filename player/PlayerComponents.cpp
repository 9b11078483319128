#include "player/PlayerComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "player/CameraScript.h"
#include "player/TextureAnimation.h"
#include "player/ToolProperties.h"

void registerPlayerComponents(ef::ComponentRegistry& registry) {
    registry.add<CameraScript>();
    registry.add<ToolProperties>();
    registry.add<TextureAnimation>();
}
