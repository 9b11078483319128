#include "match/GameManager.h"

#include <string>

#include "match/state/Progress.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "player/Player.h"

ef::Ref<GameManager> GameManager::Instance;

void GameManager::describe(ef::TypeBuilder<GameManager>& t) {
    t.name("GameManager");
    t.field("NumberOfEnemey", &GameManager::NumberOfEnemey);
    t.field("SelectedType", &GameManager::SelectedType);
    t.field("gameState", &GameManager::gameState);
    t.field("playerScript", &GameManager::playerScript);
    t.field("FevarBar", &GameManager::FevarBar);
    t.field("FeverBarAnimator", &GameManager::FeverBarAnimator);
    t.field("_toolProperties", &GameManager::_toolProperties);
    t.field("ToolNumber", &GameManager::ToolNumber);
    t.field("Tools", &GameManager::Tools);
    t.field("val", &GameManager::val);
}

void GameManager::onCreate() {
    Instance = this;

    ToolNumber = progress::toolNumber(world().module<ef::PrefStore>());
    if (progress::namesToolType(ToolNumber)) SelectedType = static_cast<ToolType>(ToolNumber);

    // The player's set-up runs inside this activation and reads ToolNumber and SelectedType.
    if (Player* player = playerScript.get()) {
        player->entity().setActive(true);
    } else {
        ef::log::warning("GameManager: field playerScript names no player; the player stays inactive",
                         &entity());
    }

    const int index = toolIndex();
    if (index < static_cast<int>(Tools.size()) && Tools[static_cast<std::size_t>(index)]) {
        Tools[static_cast<std::size_t>(index)]->setActive(true);
    } else {
        ef::log::warning("GameManager: Tools has no object at index " + std::to_string(index), &entity());
    }
}

int GameManager::toolIndex() const { return progress::toolIndex(ToolNumber); }
