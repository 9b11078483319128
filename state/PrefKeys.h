#pragma once
// The keys of the saved progress in the PrefStore, spelled exactly as stored (case and spaces matter:
// "Round Number" and "RoundNumber" are different keys). Defaults are those every read supplies.

namespace prefkeys {

inline constexpr const char* LevelNumber = "LevelNumber";  // int, default 0: zero-based level to play
inline constexpr const char* EnvironmentNumber =
    "EnvironmentNumber";                                         // int, default 0: multiples of 45 play as 0
inline constexpr const char* RoundNumber = "RoundNumber";        // int, default 0: 0 or 1 within a level
inline constexpr const char* TotalCoins = "TotalCoins";          // int, default 0: coin balance
inline constexpr const char* MaterialNumber = "MaterialNumber";  // int, default 0: highest unlocked skin
inline constexpr const char* SelectedNumber = "SelectedNumber";  // int, default 0: chosen skin
inline constexpr const char* ToolNumber = "ToolNumber";  // int, default 0: carried tool (may exceed 2)
inline constexpr const char* ScaleLevel = "ScaleLevel";  // int, default 0: tool-size upgrades bought
inline constexpr const char* PowerLevel = "PowerLevel";  // int, default 0: push-power upgrades bought
inline constexpr const char* P_OffLineEarning =
    "P_OffLineEarning";  // int, default 1: coins per offline minute
inline constexpr const char* OffLineStartTime =
    "OffLineStartTime";                                // string: local time of the last pause/quit
inline constexpr const char* NXTLVL = "NXTLVL";        // int, default 0: skin reward claimed, not advanced
inline constexpr const char* Claimit = "Claimit";      // int, default 0: skin counter already raised
inline constexpr const char* Rated = "Rated";          // int, default 1: rate-prompt counter, 0 = answered
inline constexpr const char* HighScore = "HighScore";  // int, default 0: backing of GamePlay::highScore
inline constexpr const char* RoundNumberAtQuit = "Round Number";  // int, written 0 at quit, never read
inline constexpr const char* GameCoin = "GameCoin";               // int, written 0 at quit, never read

inline constexpr int kDefaultOffLineEarning = 1;
inline constexpr int kDefaultRated = 1;

}  // namespace prefkeys
