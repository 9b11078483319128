#pragma once
// A small level in code: the game manager, the level flow with a few environments whose spawn groups hold
// a chosen number of poses, enemy templates, the player, the level labels and the progress segment. The
// level starts with the first frame; the store is in memory.

#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The enemy skin of each of the 45 environments, as the shipped level scene gives them.
inline const std::vector<int> kEnemySkins{4, 4, 4, 1, 1, 1, 3, 3, 3, 2, 2, 2, 0, 0, 0,   // 0..14
                                          4, 3, 2, 0, 1, 4, 3, 2, 0, 1,                  // 15..24
                                          1, 0, 2, 3, 4,                                 // 25..29
                                          4, 3, 2, 0, 1, 4, 3, 2, 0, 1, 4, 3, 2, 0, 1};  // 30..44

class LevelFixture {
public:
    // `environments` environments; spawn group g (2E + round) gets spawnCounts[g] children, or 4.
    explicit LevelFixture(int environments = 3, std::vector<int> spawnCounts = {}) {
        manager = &world.createEntity("GameManager").addComponent<GameManager>();
        player = &world.createEntity("Player");
        player->setTag("MainPlayer");

        ef::Entity& flow = world.createEntity("GamePlay");
        flow.setActive(false);  // fields first; created and started with start()
        play = &flow.addComponent<GamePlay>();
        play->_enemy = enemyTemplate("Enemy", false);
        play->_bigenemy = enemyTemplate("BigEnemy", true);
        play->player = player;
        play->EnvironmentEnemySkins = kEnemySkins;

        ef::Entity& sceneryRoot = world.createEntity("Environments");
        ef::Entity& spawnRoot = world.createEntity("SpawnPoints");
        for (int e = 0; e < environments; ++e) {
            ef::Entity& scenery = world.createEntity("Environment" + std::to_string(e), &sceneryRoot);
            scenery.setActive(false);
            play->Environments.emplace_back(scenery);
            ef::Entity& pose = world.createEntity("PlayerPosition" + std::to_string(e));
            pose.transform().setPosition(ef::Vec3(static_cast<float>(e), 0.0f, -5.0f));
            pose.transform().setEulerAngles(ef::Vec3(0.0f, 90.0f, 0.0f));
            play->PlayerPosition.emplace_back(pose);
            for (int round = 0; round < 2; ++round) {
                const std::size_t g = 2 * static_cast<std::size_t>(e) + static_cast<std::size_t>(round);
                const int count = g < spawnCounts.size() ? spawnCounts[g] : 4;
                ef::Entity& group = world.createEntity("Spawn" + std::to_string(g), &spawnRoot);
                for (int i = 0; i < count; ++i) {
                    ef::Entity& spot = world.createEntity("p" + std::to_string(i), &group);
                    spot.transform().setLocalPosition(
                        ef::Vec3(static_cast<float>(i), 0.0f, static_cast<float>(g)));
                }
                play->SpawnPoint.emplace_back(group);
            }
        }

        for (int i = 0; i < 2; ++i) {
            play->Txt_LevelIndicator.emplace_back(world.createEntity("Title").addComponent<ef::Text>());
        }
        for (int i = 0; i < 3; ++i) {
            play->PlayerLevelIndicator.emplace_back(world.createEntity("Number").addComponent<ef::Text>());
            ef::Image& marker = world.createEntity("Marker").addComponent<ef::Image>();
            marker.sprite = openMarker;
            play->LevelRounds.emplace_back(marker);
        }
        progress = &world.createEntity("Progress").addComponent<ef::Image>();
        progress->setFillAmount(0.3f);
        play->ProgressBg = progress;
        play->LevelRoundSprite = doneMarker;

        navmesh = &world.createEntity("NavMesh").addComponent<ef::NavMeshBuilder>();
        navmesh->setEnabled(false);
        play->_localnavmesh = navmesh;
    }

    // Creates the level flow and runs the first frame: the level start.
    void start() {
        play->entity().setActive(true);
        world.step();
    }

    // Live enemies of the current wave.
    std::vector<Enemy*> wave() const {
        std::vector<Enemy*> enemies;
        for (const auto& e : play->listEnemy) {
            if (e && !e->isDestroying()) enemies.push_back(e->getComponent<Enemy>());
        }
        return enemies;
    }

    // Knocks enemy `index` of the wave out the way the out-of-bounds colliders do: off the list, destroyed.
    void knockOut(std::size_t index) {
        ef::Entity& enemy = *play->listEnemy.at(index);
        play->listEnemy.erase(play->listEnemy.begin() + static_cast<std::ptrdiff_t>(index));
        world.destroy(enemy);
    }

    ef::World world;
    ef::PrefStore& store = world.module<ef::PrefStore>();
    GameManager* manager = nullptr;
    GamePlay* play = nullptr;
    ef::Entity* player = nullptr;
    ef::Image* progress = nullptr;
    ef::NavMeshBuilder* navmesh = nullptr;
    std::shared_ptr<ef::Sprite> openMarker = std::make_shared<ef::Sprite>();
    std::shared_ptr<ef::Sprite> doneMarker = std::make_shared<ef::Sprite>();

private:
    static ef::PrefabPtr enemyTemplate(const std::string& name, bool big) {
        return std::make_shared<ef::CodePrefab>(name,
                                                [name, big](ef::World& w, ef::Entity* parent) -> ef::Entity& {
                                                    ef::Entity& e = w.createEntity(name, parent);
                                                    e.setTag("Enemy");
                                                    e.addComponent<Enemy>().isEnemyEnemy = big;
                                                    return e;
                                                });
    }
};
