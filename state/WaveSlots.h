#pragma once
// Which children of a spawn group get which enemy. The level flow spawns by these slots and the level
// generator sizes its spawn groups by them.

#include <algorithm>
#include <array>

namespace waves {

// Round-1 spawn children where a big enemy stands instead of an ordinary one.
inline constexpr std::array<int, 2> kBigEnemySlots = {25, 27};
// The fewest children a round-1 group needs for every big-enemy slot to be filled.
inline constexpr int kRoundOneGroupMinimum = kBigEnemySlots.back() + 1;
// Spawn children whose ordinary enemy is enlarged and made a runner or a gun enemy from level 6 on.
inline constexpr std::array<int, 5> kSpecialSlots = {0, 2, 4, 6, 8};

constexpr bool isBigEnemySlot(int child) {
    return std::find(kBigEnemySlots.begin(), kBigEnemySlots.end(), child) != kBigEnemySlots.end();
}

constexpr bool isSpecialSlot(int child) {
    return std::find(kSpecialSlots.begin(), kSpecialSlots.end(), child) != kSpecialSlots.end();
}

}  // namespace waves
