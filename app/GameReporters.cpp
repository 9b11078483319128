/*
 * Writes the wave and enemy sections of the state report as JSON and adds them to the report
 * together with the reporters of the other headers. The functions here look their objects up again
 * on each call and keep nothing between calls. Many keys repeat the names of the game's fields,
 * odd spellings included, so a key can be matched to its field. Objects that may be absent are
 * tested before use, and their keys are then left out or their entries left empty.
 */
#include "app/GameReporters.h"

#include <set>

#include <nlohmann/json.hpp>

#include "app/AudioReporter.h"
#include "app/InterfaceReporter.h"
#include "app/PlayerReporters.h"
#include "app/StateReport.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyStatus.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace edgefall {

namespace {

// The level flow: progress read at the level start, the wave and its counters, the level labels, the
// progress segment, the meter step and the camera.
void reportWaves(ef::World& world, nlohmann::json& section) {
    // Without a GamePlay the section stays as it was passed in, and even `val` is missing,
    // although that comes from the GameManager.
    const GamePlay* play = GamePlay::Instance(world);
    if (!play) return;
    section["LevelNumber"] = play->LevelNumber;
    section["EnvironmentNumber"] = play->EnvironmentNumber;
    section["RoundNumber"] = play->RoundNumber;
    section["ZoneTotalPlayer"] = play->ZoneTotalPlayer;
    section["ZoneDeadPlayer"] = play->ZoneDeadPlayer;

    // `live` counts the entries whose entity still exists; the other counters cover those that
    // also have an Enemy. Runners, gunners and enlarged may overlap: a running enemy with a gun at
    // scale 1.2 adds one to all three.
    int live = 0, big = 0, runners = 0, gunners = 0, enlarged = 0;
    std::set<int> materials;  // skin material numbers of the wave
    for (const auto& entry : play->listEnemy) {
        const ef::Entity* enemy = entry.get();
        if (!enemy) continue;
        ++live;
        const Enemy* agent = enemy->getComponent<Enemy>();
        if (!agent) continue;
        // Done before the big enemies are skipped, so their numbers are included. The set drops
        // repeats and lists the numbers in ascending order.
        materials.insert(agent->MaterialNumber);
        if (agent->isEnemyEnemy) {
            ++big;  // its template sets its size
            continue;
        }
        runners += agent->isRunninggEnemy ? 1 : 0;
        gunners += agent->isEnemyWithGun ? 1 : 0;
        enlarged += enemy->transform().localScale().x > 1.0f ? 1 : 0;
    }
    section["listEnemy"] = live;
    section["enemies"] = {{"big", big},
                          {"runners", runners},
                          {"gun", gunners},
                          {"enlarged", enlarged},
                          {"materials", materials}};

    // An empty label slot gives "", so a position in the array still matches the slot in the game.
    nlohmann::json titles = nlohmann::json::array();
    for (const auto& label : play->Txt_LevelIndicator) titles.push_back(label ? label->text : "");
    section["Txt_LevelIndicator"] = titles;
    nlohmann::json numbers = nlohmann::json::array();
    for (const auto& label : play->PlayerLevelIndicator) numbers.push_back(label ? label->text : "");
    section["PlayerLevelIndicator"] = numbers;
    if (const ef::Image* bar = play->ProgressBg.get()) section["progressFill"] = bar->fillAmount();
    nlohmann::json markers = nlohmann::json::array();
    for (const auto& marker : play->LevelRounds) {
        // True where the marker shows LevelRoundSprite. That sprite is tested as well, or a marker
        // without a sprite would equal a missing one and count as finished.
        markers.push_back(marker && play->LevelRoundSprite && marker->sprite == play->LevelRoundSprite);
    }
    section["markersFinished"] = markers;

    // A missing key means that the object was not there, which differs from a value of zero.
    if (const GameManager* manager = GameManager::Instance(world)) section["val"] = manager->val;
    if (const ef::Camera* camera = play->_cam.get()) {
        const ef::Vec3 p = camera->entity().transform().position();
        section["camera"] = {p.x, p.y, p.z};
    }
    (void)world;
}

// Every live enemy, in hierarchy order: "enemies": {"live": [{"name", "position": [x, y, z] (metres),
// "fall", "agentEnabled", "onNavMesh", "isEnemyEnemy", "isRunninggEnemy", "isEnemyWithGun",
// "MaterialNumber"}, ...]}.
void reportEnemies(ef::World& world, nlohmann::json& section) {
    // Starts as an array, so a world without live enemies reports [] and not null.
    nlohmann::json live = nlohmann::json::array();
    for (const EnemyStatus& enemy : liveEnemyStatuses(world)) {
        live.push_back({{"name", enemy.name},
                        {"position", {enemy.position.x, enemy.position.y, enemy.position.z}},
                        {"fall", enemy.fall},
                        {"agentEnabled", enemy.agentEnabled},
                        {"onNavMesh", enemy.onNavMesh},
                        {"isEnemyEnemy", enemy.isEnemyEnemy},
                        {"isRunninggEnemy", enemy.isRunninggEnemy},
                        {"isEnemyWithGun", enemy.isEnemyWithGun},
                        {"MaterialNumber", enemy.MaterialNumber}});
    }
    section["live"] = std::move(live);
}

}  // namespace

// One line per subsystem: report.add("match", &reportMatch); and so on.
void addGameReporters(StateReport& report) {
    // The text names the section and the function fills it.
    report.add("waves", &reportWaves);
    report.add("enemies", &reportEnemies);
    report.add("player", &reportPlayer);
    report.add("strike", &reportStrike);
    report.add("audio", &reportAudio);
    report.add("interface", &reportInterface);
}

}  // namespace edgefall
