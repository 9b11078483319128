#include "app/ComponentTypes.h"

#include "enemies/EnemiesComponents.h"
#include "match/MatchComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavigationRegistration.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/TweenRegistration.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerComponents.h"
#include "services/ServicesComponents.h"

namespace edgefall {

void registerAllComponentTypes(ef::ComponentRegistry& registry) {
    ef::registerRenderComponents(registry);
    ef::registerUiComponents(registry);
    ef::registerPhysicsComponents(registry);
    ef::registerNavigationComponents(registry);
    ef::registerAnimationComponents(registry);
    ef::registerTweenTypes(registry);
    registerServicesComponents(registry);
    registerMatchComponents(registry);
    registerPlayerComponents(registry);
    registerEnemiesComponents(registry);
}

}  // namespace edgefall
