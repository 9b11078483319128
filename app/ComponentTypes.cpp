/*
 * Fills the registries it is given by calling the registration function of each engine and game
 * module, the engine's first. It keeps no state of its own.
 */
#include "app/ComponentTypes.h"

#include "enemies/EnemiesComponents.h"
#include "match/MatchComponents.h"
#include "meta/MetaComponents.h"
#include "platform/animation/StateHookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavigationRegistration.h"
#include "platform/scene/EngineComponents.h"
#include "platform/tween/TweenRegistration.h"
#include "player/PlayerComponents.h"
#include "presentation/PresentationComponents.h"
#include "services/ServicesComponents.h"

namespace edgefall {

// A new module needs its own call here for this function to register its types.
void registerAllComponentTypes(ef::ComponentRegistry& registry) {
    ef::registerEngineComponents(registry);
    ef::registerNavigationComponents(registry);
    ef::registerTweenTypes(registry);
    registerServicesComponents(registry);
    registerMatchComponents(registry);
    registerPlayerComponents(registry);
    registerEnemiesComponents(registry);
    registerPresentationComponents(registry);
    registerMetaComponents(registry);
}

// State hooks go into a registry of their own; the player module is the one that supplies them
// here.
void registerAllStateHooks(ef::StateHookRegistry& hooks) {
    registerPlayerStateHooks(hooks);
}

}  // namespace edgefall
