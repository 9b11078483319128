/*
 * Enters this folder's component types in the engine's registry, along with the two GameManager
 * enums, whose values are listed by name and number.
 */
#include "match/MatchComponents.h"

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/LevelComplete.h"
#include "match/NextRound.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "match/ZombiePieces.h"
#include "match/txtComboAnim.h"
#include "platform/core/ComponentRegistry.h"

void registerMatchComponents(ef::ComponentRegistry& registry) {
    // each component type of this folder is added here as it is written
    registry.add<GameManager>();
    // Enum entries are written out by hand, so a value added to GameState or ToolType needs its
    // own pair here too.
    registry.addEnum<GameManager::GameState>({{"start", 0}, {"pause", 1}, {"end", 2}});
    registry.addEnum<GameManager::ToolType>({{"Tool1", 0}, {"Tool2", 1}, {"Tool3", 2}});
    registry.add<GamePlay>();
    registry.add<NextRound>();
    registry.add<OutCollider>();
    registry.add<OutColiderWall>();
    registry.add<LevelComplete>();
    registry.add<ZombiePieces>();
    registry.add<txtComboAnim>();
}
