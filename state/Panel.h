#pragma once
// The level flow's six interface panels, by their index in GamePlay::Panels.

enum class Panel {
    InPlay = 0,      // the panel shown while the level is played
    Result = 1,      // the result window
    Failed = 2,      // the level-failed panel
    SkinUnlock = 3,  // a newly unlocked skin
    RatePrompt = 4,  // the rate prompt
    ToolUnlock = 5,  // a newly unlocked tool
};

// The index of `panel` in GamePlay::Panels.
constexpr int panelIndex(Panel panel) {
    return static_cast<int>(panel);
}
