/*
 * Builds the snapshot by walking down from each root entity, leaving out doomed enemies and
 * copying the others' state by value, so a status keeps no pointer into the scene.
 */
#include "enemies/EnemyStatus.h"

#include "enemies/Enemy.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"

namespace {

EnemyStatus statusOf(const Enemy& enemy) {
    EnemyStatus status;
    status.name = enemy.entity().name();
    status.position = enemy.transform().position();
    status.fall = enemy.fall;
    // An enemy without an agent keeps the struct's defaults, so both navigation flags read false.
    if (const ef::NavAgent* agent = enemy.NM.get()) {
        status.agentEnabled = agent->enabled();
        status.onNavMesh = agent->isOnNavMesh();
    }
    status.isEnemyEnemy = enemy.isEnemyEnemy;
    status.isRunninggEnemy = enemy.isRunninggEnemy;
    status.isEnemyWithGun = enemy.isEnemyWithGun;
    status.MaterialNumber = enemy.MaterialNumber;
    return status;
}

}  // namespace

std::vector<EnemyStatus> liveEnemyStatuses(const ef::World& world) {
    std::vector<EnemyStatus> statuses;
    for (const auto& root : world.roots()) {
        std::vector<Enemy*> enemies;
        root->getComponentsInChildren(enemies);
        for (const Enemy* enemy : enemies) {
            bool destroying = false;
            // Goes up to the root, because an enemy under a parent that is being destroyed must be
            // left out too.
            for (const ef::Entity* e = &enemy->entity(); e; e = e->parent())
                destroying = destroying || e->isDestroying();
            if (!destroying) statuses.push_back(statusOf(*enemy));
        }
    }
    return statuses;
}
