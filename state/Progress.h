#pragma once
// Saved progress as the match uses it: each value read from the PrefStore with its default and, where
// the game gives it a range, held to that range here and nowhere else.

namespace ef {
class PrefStore;
}

namespace progress {

// Tool-size upgrades past this level grow nothing more.
inline constexpr int kScaleLevelCap = 61;
// Local-scale units (and metres of strike reach) the tool gains per scale level, on every axis.
inline constexpr float kToolGrowthPerLevel = 0.025f;

// The scale upgrade that grows the tool, its strike box and its missiles: "ScaleLevel" held to
// 0..kScaleLevelCap. A negative level can only come from a damaged store; it is no upgrade, not a shrink.
int scaleLevel(const ef::PrefStore& store);
// What the tool gains on every axis at scale level `level` (already held to its range).
inline float toolGrowth(int level) {
    return static_cast<float>(level) * kToolGrowthPerLevel;
}

// The push-power upgrade: "PowerLevel", as stored.
int powerLevel(const ef::PrefStore& store);

// The saved tool number: "ToolNumber", as stored. The unlock step stops at the last tool; a number past
// it (a store of an older version) carries the last tool.
int toolNumber(const ef::PrefStore& store);
// The per-tool index of a tool number: 0..2, every number from 2 up carries the last tool.
int toolIndex(int toolNumber);
// Whether a tool number names a tool type itself (0, 1 or 2).
inline bool namesToolType(int toolNumber) {
    return toolNumber >= 0 && toolNumber <= 2;
}

// The chosen skin: "SelectedNumber", as stored.
int selectedSkin(const ef::PrefStore& store);

// The zero-based level to play: "LevelNumber", as stored.
int levelNumber(const ef::PrefStore& store);

}  // namespace progress
