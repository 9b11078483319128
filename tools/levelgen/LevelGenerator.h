#pragma once
// The content of the level scene "1" (45 environments) and the menu scene "0", generated
// deterministically: the same program always writes the same text. Run `levelgen DATA_DIR` after
// changing it and commit data/scenes/*.scene.json; a test checks that the committed files are current.

#include <string>

#include "state/Environments.h"

namespace themes {
struct ThemeTable;
}

namespace levelgen {

inline constexpr int kEnvironmentCount = ::kEnvironmentCount;

// Where the level flow finds environment E's pieces: the per-environment arrays of the level flow are
// bound to these paths in one place, so every environment has one entry of each.
struct EnvironmentPaths {
    std::string environment;    // the environment's scenery root (activated for the chosen one)
    std::string playerStart;    // the player's start pose for round 0
    std::string spawnGroup[2];  // round 0 and round 1 spawn groups (entries 2E and 2E + 1)
    std::string coinGroup[2];   // the coins revealed when each round's zone is cleared
    std::string playerEnd;      // the player's pose on completion
    std::string cameraEnd;      // the camera's pose on completion
    std::string celebration;    // the effect activated on completion
    std::string nextRound;      // the trigger that starts round 1
    std::string finish;         // touching it completes the level
};
EnvironmentPaths environmentPaths(int environment);

// The text of data/scenes/1.scene.json; each environment in its theme of `themes` (data/themes/).
std::string levelSceneText(const themes::ThemeTable& themes);
// The text of data/scenes/0.scene.json.
std::string menuSceneText();

}  // namespace levelgen
