/*
 * Hands this subsystem's component types to the registry, one add call per type. A new component
 * type needs its own include and add line here before the registry knows it.
 */
#include "meta/MetaComponents.h"

#include "meta/Coin.h"
#include "meta/CollectCoinEffect.h"
#include "meta/MainMenu.h"
#include "meta/MenuCharacter.h"
#include "meta/MenuLevelTitle.h"
#include "meta/OffLineEarning.h"
#include "meta/UnLockedPlayer.h"
#include "meta/UnLockedTool.h"
#include "platform/core/ComponentRegistry.h"

void registerMetaComponents(ef::ComponentRegistry& registry) {
    registry.add<MainMenu>();
    registry.add<MenuCharacter>();
    registry.add<MenuLevelTitle>();
    registry.add<OffLineEarning>();
    registry.add<Coin>();
    registry.add<CollectCoinEffect>();
    registry.add<UnLockedPlayer>();
    registry.add<UnLockedTool>();
}
