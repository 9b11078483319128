/*
 * Connects the fever meter and carried tool to the world's MatchState, which is how other
 * components reach them. Creation registers this object as instance, record and listener, then
 * loads the saved tool and wakes the player and the tool object. From then on knock-out and strike
 * events arrive through the listener interface and are passed to the meter and post-strike code,
 * until destruction withdraws all three registrations.
 */
#include "match/GameManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "player/Player.h"
#include "state/MatchState.h"
#include "state/Progress.h"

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

GameManager* GameManager::Instance(const ef::World& world) {
    return MatchState::instanceIn<GameManager>(world);
}

void GameManager::onCreate() {
    MatchState& match = MatchState::of(world());
    match.setInstance(*this);
    match.setRecord(*this, *this);
    match.addListener(*this, *this);

    ToolNumber = progress::toolNumber(world().module<ef::PrefStore>());
    // A stored number that names no tool type leaves SelectedType as it was, while ToolNumber
    // keeps the stored value.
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

void GameManager::onDestroy() {
    MatchState& match = MatchState::of(world());
    match.removeListener(*this);
    match.clearRecord(*this);
    match.clearInstance(*this);
}

// Null when playerScript names no player, so callers must check.
ef::Component* GameManager::playerComponent() const {
    return playerScript.get();
}

void GameManager::onKnockOut() {
    // Counted before the redraw so the meter includes this knock-out: a first wave of 9 makes
    // FillMeter set val to 1/4, and the fourth knock-out fills it.
    NumberOfEnemey += 1;
    FilltheMeter();
}

void GameManager::onStrike(float windowSeconds, bool twoPieceTool) {
    AfterForceState(windowSeconds, twoPieceTool);
}
