#pragma once
// A plain snapshot of every live enemy, for the runner's state report and for diagnostics.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ef {
class World;
}

struct EnemyStatus {
    std::string name;           // the enemy's entity
    ef::Vec3 position{0.0f};    // world position, metres
    bool fall = false;          // knocked, not chasing
    bool agentEnabled = false;  // the navigation agent is switched on
    bool onNavMesh = false;     // ...and stands on the navigation mesh
    bool isEnemyEnemy = false;  // kind flags as set on the enemy
    bool isRunninggEnemy = false;
    bool isEnemyWithGun = false;
    int MaterialNumber = 0;  // the skin applied
};

// Every enemy on an active entity that is not being destroyed, in hierarchy order.
std::vector<EnemyStatus> liveEnemyStatuses(const ef::World& world);
