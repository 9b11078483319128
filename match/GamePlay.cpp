// The level-flow singleton: its description, the level start and the enemy waves.

#include "match/GamePlay.h"

#include <array>
#include <string>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/LevelTitle.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "services/GameEvents.h"
#include "state/Environments.h"
#include "state/MatchState.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"
#include "state/WaveSlots.h"

namespace {

constexpr int kSegmentLevels = 3;             // levels shown by one progress segment
constexpr float kSegmentFillPerLevel = 0.5f;  // progress bar fill per finished level of the segment
constexpr int kFirstEnlargedLevel = 6;        // zero-based level from which special enemies appear
constexpr float kEnlargement = 0.2f;          // added to each local scale component of a special enemy

// Entry `index` of a scene-bound array, or null when the scene gave none there.
template <class T>
T* entryAt(const std::vector<ef::Ref<T>>& entries, int index) {
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

// The enemy component of a spawned copy: on its root, or else below it.
Enemy* enemyOf(ef::Entity& copy) {
    if (Enemy* own = copy.getComponent<Enemy>()) return own;
    return copy.getComponentInChildren<Enemy>(true);
}

}  // namespace

void GamePlay::describe(ef::TypeBuilder<GamePlay>& t) {
    t.name("GamePlay");
    t.field("PlayerPosition", &GamePlay::PlayerPosition);
    t.field("_enemy", &GamePlay::_enemy);
    t.field("_bigenemy", &GamePlay::_bigenemy);
    t.field("SpawnPoint", &GamePlay::SpawnPoint);
    t.field("listEnemy", &GamePlay::listEnemy);
    t.field("CoinsGroup", &GamePlay::CoinsGroup);
    t.field("LevelNumber", &GamePlay::LevelNumber);
    t.field("RoundNumber", &GamePlay::RoundNumber);
    t.field("EnvironmentNumber", &GamePlay::EnvironmentNumber);
    t.field("Environments", &GamePlay::Environments);
    t.field("EnvironmentEnemySkins", &GamePlay::EnvironmentEnemySkins);
    t.field("Panels", &GamePlay::Panels);
    t.field("ZoneTotalPlayer", &GamePlay::ZoneTotalPlayer);
    t.field("ZoneDeadPlayer", &GamePlay::ZoneDeadPlayer);
    t.field("ZoneClearedImg", &GamePlay::ZoneClearedImg);
    t.field("PlayerLevelIndicator", &GamePlay::PlayerLevelIndicator);
    t.field("Txt_LevelIndicator", &GamePlay::Txt_LevelIndicator);
    t.field("ProgressBg", &GamePlay::ProgressBg);
    t.field("LevelRounds", &GamePlay::LevelRounds);
    t.field("LevelRoundSprite", &GamePlay::LevelRoundSprite);
    t.field("PlayerLastPosition", &GamePlay::PlayerLastPosition);
    t.field("ConfeetinEffect", &GamePlay::ConfeetinEffect);
    t.field("PlayerLastCampositon", &GamePlay::PlayerLastCampositon);
    t.field("Txt_Perentage", &GamePlay::Txt_Perentage);
    t.field("RatingStar", &GamePlay::RatingStar);
    t.field("_localnavmesh", &GamePlay::_localnavmesh);
    t.field("LevelCoins", &GamePlay::LevelCoins);
    t.field("TotalCoins", &GamePlay::TotalCoins);
    t.field("ZombiePieces", &GamePlay::ZombiePieces);
    t.field("bigZombiePieces", &GamePlay::bigZombiePieces);
    t.field("Txt_TotalCoins", &GamePlay::Txt_TotalCoins);
    t.field("MaterialNumber", &GamePlay::MaterialNumber);
    t.field("UnlockedTool", &GamePlay::UnlockedTool);
    t.field("UnlockedPlayer", &GamePlay::UnlockedPlayer);
    t.field("OutColllider", &GamePlay::OutColllider);
    t.field("player", &GamePlay::player);
    t.field("playerScript", &GamePlay::playerScript);
    t.field("_cam", &GamePlay::_cam);
    t.field("Combos", &GamePlay::Combos);
    t.field("isComboTimeRunniing", &GamePlay::isComboTimeRunniing);
    t.field("IncentiveText", &GamePlay::IncentiveText);
    t.field("rating", &GamePlay::rating);
    t.field("per", &GamePlay::per);
    // What the end screens' buttons call.
    t.operation("NextLevel", &GamePlay::NextLevel);
    t.operation("RestartLevel", &GamePlay::RestartLevel);
    t.operation("MainMenu", &GamePlay::MainMenu);
    t.operation("ClaimButton", &GamePlay::ClaimButton);
    t.operation("ClaimTool", &GamePlay::ClaimTool);
    t.operation("CloseRatingWindow", &GamePlay::CloseRatingWindow);
    t.operation("RatingApp1", &GamePlay::RatingApp1);
}

int GamePlay::highScore() const {
    return world().module<ef::PrefStore>().getInt(prefkeys::HighScore, 0);
}

void GamePlay::setHighScore(int value) {
    world().module<ef::PrefStore>().setInt(prefkeys::HighScore, value);
}

ef::Entity* GamePlay::panelAt(Panel panel) const {
    return entryAt(Panels, panelIndex(panel));
}

void GamePlay::setPanel(Panel panel, bool active) const {
    if (ef::Entity* shown = panelAt(panel)) shown->setActive(active);
}

GamePlay* GamePlay::Instance(const ef::World& world) {
    return MatchState::instanceIn<GamePlay>(world);
}

void GamePlay::onCreate() {
    MatchState& match = MatchState::of(world());
    match.setInstance(*this);
    match.addListener(*this, *this);
}

void GamePlay::onDestroy() {
    MatchState& match = MatchState::of(world());
    match.removeListener(*this);
    match.clearInstance(*this);
}

void GamePlay::onStart() {
    ef::PrefStore& store = world().module<ef::PrefStore>();
    store.setInt(prefkeys::RoundNumber, 0);
    TotalCoins = store.getInt(prefkeys::TotalCoins, 0);
    RoundNumber = store.getInt(prefkeys::RoundNumber, 0);
    LevelNumber = progress::levelNumber(store);
    MaterialNumber = store.getInt(prefkeys::MaterialNumber, 0);
    EnvironmentNumber = store.getInt(prefkeys::EnvironmentNumber, 0);

    GameEvents::StartLevelEvent(world(), LevelNumber);

    // Multiples of the cycle play as the first environment; the stored number is left as it is.
    if (EnvironmentNumber % kEnvironmentCount == 0) EnvironmentNumber = 0;
    if (EnvironmentNumber < 0 || EnvironmentNumber >= kEnvironmentCount) {
        // Any other number outside the cycle is damage: a level without its arena would never end.
        ef::log::warning(ef::printableText(
            (store.isOpen() ? store.filePath().string() : std::string("the store")) + ": " +
            prefkeys::EnvironmentNumber + " " + std::to_string(EnvironmentNumber) +
            " is no environment (0 to " + std::to_string(kEnvironmentCount - 1) + " or a multiple of " +
            std::to_string(kEnvironmentCount) + "); playing environment 0"));
        EnvironmentNumber = 0;
        store.setInt(prefkeys::EnvironmentNumber, 0);
    }

    showEnvironment();
    showLevelIndicators();

    GenerateEnemyy(ef::saturated(2 * static_cast<std::int64_t>(EnvironmentNumber)), false);
    if (GameManager* manager = GameManager::Instance(world())) manager->FillMeter();
}

void GamePlay::showEnvironment() {
    ef::Entity* scenery = entryAt(Environments, EnvironmentNumber);
    if (scenery) {
        scenery->setActive(true);
    } else {
        ef::log::warning("GamePlay: no entry " + std::to_string(EnvironmentNumber) + " in Environments",
                         &entity());
    }
    ef::NavMeshBuilder* builder = _localnavmesh.get();
    if (!builder) return;
    // The mesh is built from the environment now on show; a builder left enabled by the scene is asked
    // to build again, since enabling it a second time would not.
    if (scenery) builder->root = scenery;
    if (builder->enabled()) {
        builder->rebuild();
    } else {
        builder->setEnabled(true);
    }
}

void GamePlay::showLevelIndicators() {
    const std::string title = levelTitle(LevelNumber);
    for (const auto& label : Txt_LevelIndicator) {
        if (ef::Text* text = label.get()) text->text = title;
    }

    const int a = LevelNumber % kSegmentLevels;  // finished levels of the current segment
    if (ef::Image* bar = ProgressBg.get()) bar->setFillAmount(static_cast<float>(a) * kSegmentFillPerLevel);
    for (int i = 0; i < a; ++i) {
        if (ef::Image* marker = entryAt(LevelRounds, i)) marker->sprite = LevelRoundSprite;
    }

    const std::array<int, 3> numbers = segmentNumbers(LevelNumber);
    for (int i = 0; i < 3; ++i) {
        if (ef::Text* text = entryAt(PlayerLevelIndicator, i)) text->text = std::to_string(numbers[i]);
    }
}

std::array<int, 3> GamePlay::segmentNumbers(int level) {
    const int a = level % kSegmentLevels;
    if (a == 0 && level == 0) return {1, 2, 3};
    if (a == 2) return {level - 1, level, ef::saturatingAdd(level, 1)};
    return {level, ef::saturatingAdd(level, 1), ef::saturatingAdd(level, 2)};
}

void GamePlay::GenerateEnemyy(int tmp, bool iszoneClear) {
    RoundNumber = world().module<ef::PrefStore>().getInt(prefkeys::RoundNumber, 0);

    ef::Entity* group = entryAt(SpawnPoint, tmp);
    if (!group) {
        ef::log::warning("GamePlay: no spawn group " + std::to_string(tmp) + " in SpawnPoint", &entity());
        return;
    }
    // A missing template is a scene fault: refuse the whole wave rather than count enemies never spawned.
    const bool needsBig = iszoneClear && group->childCount() > waves::kBigEnemySlots.front();
    if (!_enemy || (needsBig && !_bigenemy)) {
        ef::log::warning(std::string("GamePlay: no enemy template in ") + (_enemy ? "_bigenemy" : "_enemy") +
                             " for spawn group " + std::to_string(tmp),
                         &entity());
        return;
    }
    ZoneDeadPlayer += group->childCount();

    // The enemies of the replaced wave were counted as knocked out in advance; those still standing are not.
    for (const auto& previous : listEnemy) {
        ef::Entity* enemy = previous.get();
        if (!enemy || enemy->isDestroying()) continue;
        ZoneDeadPlayer -= 1;
        if (Enemy* agent = enemyOf(*enemy)) agent->Csetact();
        world().destroy(*enemy);
    }
    listEnemy.clear();

    if (RoundNumber == 0) {
        ef::Entity* body = player.get();
        ef::Entity* pose = entryAt(PlayerPosition, EnvironmentNumber);
        if (body && pose) {
            body->transform().setPositionAndRotation(pose->transform().position(),
                                                     pose->transform().rotation());
        }
    }

    const int material = enemyMaterialFor(EnvironmentNumber);
    const bool special = LevelNumber >= kFirstEnlargedLevel;
    for (int i = 0; i < group->childCount(); ++i) {
        const ef::Transform& spot = group->child(i)->transform();
        const bool big = iszoneClear && waves::isBigEnemySlot(i);
        const ef::Prefab& prefab = big ? *_bigenemy : *_enemy;
        ef::Entity& copy = world().spawn(prefab, spot.position(), spot.rotation());
        Enemy* agent = enemyOf(copy);
        if (!big && special && waves::isSpecialSlot(i)) {
            copy.transform().setLocalScale(copy.transform().localScale() + ef::Vec3(kEnlargement));
            if (agent) {
                if (LevelNumber % 2 == 0) {
                    agent->isRunninggEnemy = true;
                } else {
                    agent->isEnemyWithGun = true;
                }
            }
        }
        // After the kind flag: the material choice reads it.
        if (agent) agent->MaterialSet(material);
        copy.setName(std::to_string(i));
        listEnemy.emplace_back(copy);
    }

    ZoneTotalPlayer += static_cast<int>(listEnemy.size());
    // Releasing unused memory needs nothing here: destroyed copies are freed at the end of the frame and
    // templates are held by the scene for its whole life.
}

int GamePlay::enemyMaterialFor(int environment) const {
    if (environment == kEnvironmentCount) environment = 0;
    if (environment < 0 || environment >= static_cast<int>(EnvironmentEnemySkins.size())) return 0;
    return EnvironmentEnemySkins[static_cast<std::size_t>(environment)];
}
