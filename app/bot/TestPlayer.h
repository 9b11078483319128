#pragma once
// A test player: a headless stand-in for a person, playing levels of the level scene one after another
// through the input alone. This part does what every player does around the play itself: it presses PLAY
// on the menu, resumes a pause it finds, and on the end screens claims what is offered, goes on after a win
// and tries again after a loss; it writes one JSON line per level (LevelBot's outcome lines) and a summary
// after the last. How a level is played is each player's own (playFrame).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/ArenaReading.h"
#include "app/bot/LevelBot.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace ef {
class Button;
class World;
}  // namespace ef

class GamePlay;

namespace edgefall::bot {

class TestPlayer {
public:
    // Plays `levels` levels (a lost level is played again and counts as one of them); lines go to `out`
    // (null: none).
    TestPlayer(int levels, std::ostream* out);
    virtual ~TestPlayer() = default;
    TestPlayer(const TestPlayer&) = delete;
    TestPlayer& operator=(const TestPlayer&) = delete;

    // Before each frame: decides the input of the coming frame. Reads the world, never changes it.
    void drive(const ef::World& world, ef::InputState& input);
    // True once every level has been played (or the player has stopped for good).
    bool finished(const ef::World& world) const;

    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }

protected:
    // One frame of a level in play (the match state is `start`): the stick and the strike button.
    virtual void playFrame(const GamePlay& play, ef::InputState& input) = 0;
    // A level has begun (its view may not be read yet).
    virtual void levelBegan() {}
    // The player's name in its summary line, and the whole numbers it adds there.
    virtual const char* name() const = 0;
    virtual std::vector<std::pair<std::string, long long>> summaryExtras() const { return {}; }

    // Ends the run now, in the middle of the current level (a person putting the phone down): the level's
    // line says "stopped" and `reason`, then the summary follows.
    void stopPlaying(const GamePlay& play, const std::string& reason);

    double now() const { return now_; }                         // simulated seconds
    double levelSeconds() const { return now_ - levelStart_; }  // since the current level began
    ef::Entity* player() const { return player_.get(); }        // the player's character
    const LevelView& view() const { return view_; }             // valid once `viewRead()`
    bool viewRead() const { return viewRead_; }
    int balance() const { return balance_; }  // the stored coins when last seen

private:
    enum class Phase { Playing, Ended, Leaving };

    void startLevel(const ef::World& world, const GamePlay& play);
    void endScreens(const GamePlay& play, ef::InputState& input);
    void menu(const ef::World& world, ef::InputState& input);
    void record(const GamePlay& play, bool won, const std::string& reason);
    void writeSummary() const;
    // Clicks `button` with the pointer: down over its centre this frame, up the next.
    void click(ef::Button& button, ef::InputState& input);

    int levels_;
    std::ostream* out_;
    std::vector<LevelOutcome> outcomes_;
    int sceneLoads_ = -1;  // the world's scene-load count when the current level began
    Phase phase_ = Phase::Playing;
    double now_ = 0.0;
    double levelStart_ = 0.0;
    double endedAt_ = 0.0;       // when the level ended, or a button on its screens was last pressed
    double menuClickAt_ = -1.0;  // when the menu's PLAY was last pressed
    double levelSeenAt_ = 0.0;   // when a level flow was last in the world
    bool pointerDown_ = false;
    ef::Vec2 clickAt_{0.0f};
    bool done_ = false;
    bool viewRead_ = false;
    int balance_ = 0;
    ef::Ref<ef::Entity> player_;
    LevelView view_;
};

}  // namespace edgefall::bot
