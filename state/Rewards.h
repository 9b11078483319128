#pragma once
// What completing a level gives, by the environment it was played in.

#include <algorithm>
#include <array>

namespace rewards {

// Environments whose completion unlocks the next skin (guarded by "NXTLVL" and "Claimit").
inline constexpr std::array<int, 5> kSkinEnvironments = {2, 5, 8, 11, 14};
// Environments whose completion gives the next tool (every pass through the environments).
inline constexpr std::array<int, 2> kToolEnvironments = {3, 6};

constexpr bool unlocksSkin(int environment) {
    return std::find(kSkinEnvironments.begin(), kSkinEnvironments.end(), environment) !=
           kSkinEnvironments.end();
}

constexpr bool givesTool(int environment) {
    return std::find(kToolEnvironments.begin(), kToolEnvironments.end(), environment) !=
           kToolEnvironments.end();
}

}  // namespace rewards
