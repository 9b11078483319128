#include "enemies/EnemiesComponents.h"

#include "enemies/BallThrow.h"
#include "enemies/ENECOLLS.h"
#include "enemies/Enemy.h"
#include "enemies/GlovesAnimationPlay.h"
#include "enemies/TempScipt.h"
#include "enemies/Traps.h"
#include "platform/core/ComponentRegistry.h"

void registerEnemiesComponents(ef::ComponentRegistry& registry) {
    registry.add<Enemy>();
    registry.add<Traps>();
    registry.addEnum<Traps::trapType>({{"Gloves", 0}, {"Rock", 1}, {"plate", 2}});
    registry.add<GlovesAnimationPlay>();
    registry.add<BallThrow>();
    registry.add<ENECOLLS>();
    registry.add<TempScipt>();
}
