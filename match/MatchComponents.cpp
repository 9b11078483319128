#include "match/MatchComponents.h"

#include "match/LevelComplete.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "match/ZombiePieces.h"
#include "match/txtComboAnim.h"
#include "platform/core/ComponentRegistry.h"

void registerMatchComponents(ef::ComponentRegistry& registry) {
    registry.add<OutCollider>();
    registry.add<OutColiderWall>();
    registry.add<LevelComplete>();
    registry.add<ZombiePieces>();
    registry.add<txtComboAnim>();
}
