#pragma once
// A player of levels: a headless stand-in for a person, playing levels of the level scene one after another
// through the input alone. This part does what every such player does around the play itself: it presses
// PLAY on the menu, resumes a pause it finds, reads the level on show (LevelView), and on the end screens
// claims what is offered, goes on after a win and tries again after a loss (postponing a rate prompt); it
// writes one JSON line per level (LevelOutcome.h) and a summary after the last. How a level is played is each
// player's own (playFrame): the autoplay bot's (LevelBot) or a test player's (TestPlayer).

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/bot/LevelOutcome.h"
#include "app/bot/LevelView.h"
#include "platform/core/Entity.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"

namespace ef {
class Button;
class World;
}  // namespace ef

class GamePlay;

namespace edgefall::bot {

class LevelPlayer : public Autopilot {
public:
    // Plays `levels` levels (a lost level is played again and counts as one of them); lines go to `out`
    // (null: none).
    LevelPlayer(int levels, std::ostream* out);
    LevelPlayer(const LevelPlayer&) = delete;
    LevelPlayer& operator=(const LevelPlayer&) = delete;

    // Before each frame: decides the input of the coming frame. Reads the world, never changes it.
    void drive(const ef::World& world, ef::InputState& input) final;
    // True once every level has been played (or the player has stopped for good).
    bool finished(const ef::World& world) const final;

    const std::vector<LevelOutcome>& outcomes() const { return outcomes_; }

protected:
    // One frame of a level in play (the match state is `start` and the view is read): the stick and the
    // strike button. Reads the world, never changes it.
    virtual void playFrame(const GamePlay& play, ef::InputState& input) = 0;
    // A level has begun (its view may not be read yet).
    virtual void levelBegan() {}
    // The view of the level that began has been read, before its first playFrame.
    virtual void viewReady() {}
    // Why the current level was lost, for its line.
    virtual std::string lossReason() const { return "fell"; }
    // The summary line written after the last level (or on stopping).
    virtual std::string summary(const ef::World& world) const;
    // What this player's error lines start their message with.
    virtual std::string errorPrefix() const { return ""; }

    // Called in playFrame: ends the run once the frame is decided, in the middle of the current level (a
    // person putting the phone down). The level's line says "stopped" and `reason`, then the summary follows.
    void stopPlaying(const std::string& reason);
    // Ends the run now with `line` (a JSON object saying what went wrong) as its last line.
    void quit(const std::string& line);

    double now() const { return now_; }                         // simulated seconds
    double levelSeconds() const { return now_ - levelStart_; }  // since the current level began
    ef::Entity* character() const { return character_.get(); }  // the player's character
    const LevelView& view() const { return view_; }             // read before the level's first playFrame

private:
    enum class Phase { Playing, Ended, Leaving };

    void startLevel(const ef::World& world, const GamePlay& play);
    void menu(const ef::World& world, ef::InputState& input);
    // After the level's last press: a rate prompt that stays in the scene is postponed.
    void leave(const GamePlay& play, ef::InputState& input);
    void endScreens(const ef::World& world, const GamePlay& play, ef::InputState& input);
    void record(const ef::World& world, const GamePlay& play, bool won);
    // The line of the level stopped in and the summary, once stopPlaying was called.
    void writeStopped(const ef::World& world, const GamePlay& play);
    // Clicks `button` with the pointer: down over its centre this frame, up the next.
    void click(ef::Button& button, ef::InputState& input);
    bool allPlayed() const { return static_cast<int>(outcomes_.size()) >= levels_; }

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
    ef::Vec2 clickAt_{0.0f};                 // screen pixels of the click in progress
    bool done_ = false;                      // every level played and its way on pressed, or stopped
    bool viewRead_ = false;                  // the current level's view has been read
    std::optional<std::string> stopReason_;  // what stopPlaying was called with: the run ends
    ef::Ref<ef::Entity> character_;
    LevelView view_;
};

}  // namespace edgefall::bot
