#pragma once
// The sound cues the game raises, by name, through the world's audio service:
//     world().module<ef::AudioService>().play(cues::kKnockOut);
// data/audio/cues.json says what each sounds like. Interface buttons raise "button" themselves.

#include <array>

namespace cues {

inline constexpr const char* kStrike = "strike";             // a strike swings (not a fever strike)
inline constexpr const char* kFeverStrike = "fever_strike";  // a strike with a full meter
inline constexpr const char* kFeverReady = "fever_ready";    // the meter has just filled
inline constexpr const char* kHit = "hit";                   // a tool, missile or trap hit throws an enemy
inline constexpr const char* kKnockOut = "knockout";         // an enemy is knocked out
inline constexpr const char* kCombo = "combo";               // a combo earns its praise text
inline constexpr const char* kCoin = "coin";                 // the tool picks a coin up
inline constexpr const char* kMissile = "missile";           // a missile leaves a launcher barrel
inline constexpr const char* kEnemyShot = "enemy_shot";      // a gun enemy fires
inline constexpr const char* kZoneCleared = "zone_cleared";  // the last enemy of a wave is out
inline constexpr const char* kWin = "win";                   // the player reaches the finish
inline constexpr const char* kLose = "lose";                 // the player falls out
inline constexpr const char* kPurchase = "purchase";         // an upgrade is bought in the shop
inline constexpr const char* kCollect = "collect";           // the coins earned while away are collected
inline constexpr const char* kUnlock = "unlock";             // a skin or tool unlock is shown
inline constexpr const char* kButton = "button";             // an interface button is pressed

inline constexpr std::array kAll = {kStrike,   kFeverStrike, kFeverReady, kHit,         kKnockOut, kCombo,
                                    kCoin,     kMissile,     kEnemyShot,  kZoneCleared, kWin,      kLose,
                                    kPurchase, kCollect,     kUnlock,     kButton};

}  // namespace cues
