#pragma once
// The autoplay bot: a headless player that plays levels of the level scene one after another, using only
// what a player has. Before each frame it reads the world to plan (enemies, the next-round trigger, the
// finish, the panels on show) and writes the input of that frame: the stick, the "strike" button, and
// pointer clicks on the buttons of the end screens. After each level it writes one JSON line; after the
// last a summary line.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/bot/FloorRoute.h"
#include "app/bot/PushPlanner.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace ef {
class Button;
class World;
}  // namespace ef

class GamePlay;

namespace edgefall::bot {

// How one level went.
struct LevelOutcome {
    int level = 0;        // zero-based level number
    int environment = 0;  // environment played
    bool won = false;
    float percent = 0.0f;   // completion percentage
    float rating = 0.0f;    // stars, 0..3
    int coins = 0;          // coins collected in the level
    int knockouts = 0;      // enemies knocked out
    double simSeconds = 0;  // simulated seconds from the level's start to its end
    std::string reason;     // why a level was lost: "fell" or "timeout" (gave up and walked off)
};

// The JSON line of one level and of the summary.
std::string outcomeLine(const LevelOutcome& outcome);
std::string summaryLine(const std::vector<LevelOutcome>& outcomes);

class LevelBot {
public:
    // Plays `levels` levels (a lost level is played again and counts as one of them); lines go to `out`
    // (null: none).
    LevelBot(int levels, std::ostream* out);

    // Before each frame: decides the input of the coming frame. Reads the world, never changes it.
    void drive(const ef::World& world, ef::InputState& input);
    // True once every level has been played.
    bool finished(const ef::World& world) const;

    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }

private:
    enum class Phase { Playing, GivingUp, Ended, Leaving };

    void startLevel(const ef::World& world, const GamePlay& play);
    void play(const ef::World& world, const GamePlay& play, ef::InputState& input);
    void endScreens(const ef::World& world, const GamePlay& play, ef::InputState& input);
    void finishLevel(const ef::World& world, const GamePlay& play, bool won);
    // Clicks `button` with the pointer: down over its centre this frame, up the next.
    void click(ef::Button& button, ef::InputState& input);
    void walkTo(ef::Vec3 target, ef::InputState& input);
    // Turns this frame's walk so that it keeps the player on the floor.
    void keepSafe(ef::InputState& input) const;
    // Past the time limit: walks off the nearest edge, so that the level fails by its own rules.
    void giveUp(ef::InputState& input);
    // The environment on show, or null before the level flow has shown it.
    ef::Entity* shownEnvironment(const GamePlay& play) const;
    // Reads the shown environment's floor, next-round trigger and finish; false while none is shown.
    bool measureArena(const GamePlay& play);

    int levels_;
    std::ostream* out_;
    std::vector<LevelOutcome> outcomes_;

    int sceneLoads_ = -1;  // the world's scene-load count when the current level began
    Phase phase_ = Phase::Playing;
    double levelStart_ = 0.0;    // simulated seconds
    double lastStrike_ = -10.0;  // simulated seconds
    double endedAt_ = 0.0;       // when the level ended
    double menuClickAt_ = -1.0;  // when the bot last pressed the menu's play button
    double levelSeenAt_ = 0.0;   // when a level flow was last in the world
    bool strikeHeld_ = false;
    bool pointerDown_ = false;
    ef::Vec2 clickAt_{0.0f};     // screen pixels of the click in progress
    bool done_ = false;          // every level played and its advance pressed
    bool gaveUp_ = false;        // the current level ran out of time
    bool measured_ = false;      // the floor of the current level has been read
    std::size_t waveSize_ = 0;   // live enemies when the wave last shrank
    int round_ = -1;             // the round being played
    double lastProgress_ = 0.0;  // when the wave last shrank or a round began
    ef::Ref<ef::Entity> player_;
    ef::Ref<ef::Entity> nextRound_;
    ef::Ref<ef::Entity> finish_;
    Arena arena_;
    FloorRoute route_;  // routes that keep clear of the edges
    FloorRoute roomy_;  // the cells with room to fight in
    PushSettings push_;
    double now_ = 0.0;
};

}  // namespace edgefall::bot
