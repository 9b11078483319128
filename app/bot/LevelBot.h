#pragma once
// The autoplay bot: a player of levels (LevelPlayer) that plays to win, using only what a player has.
// Before each frame of play it reads the world to plan (the enemies, the next-round trigger, the finish)
// and writes the stick and the "strike" button: it lines up behind the nearest enemy and pushes it over
// the nearest edge, keeping itself on the floor. A level it has not won in time it gives up.

#include <cstddef>
#include <string>

#include "app/bot/FloorRoute.h"
#include "app/bot/LevelPlayer.h"
#include "app/bot/PushPlanner.h"

namespace edgefall::bot {

class LevelBot final : public LevelPlayer {
public:
    using LevelPlayer::LevelPlayer;

protected:
    void playFrame(const GamePlay& play, ef::InputState& input) override;
    void levelBegan() override;
    void viewReady() override;
    // "timeout" once it gave up and walked off, else "fell".
    std::string lossReason() const override { return gaveUp_ ? "timeout" : "fell"; }
    std::string errorPrefix() const override { return "--bot: "; }

private:
    void walkTo(ef::Vec3 target, ef::InputState& input);
    // Turns this frame's walk so that it keeps the player on the floor.
    void keepSafe(ef::InputState& input) const;
    // Past the time limit: walks off the nearest edge, so that the level fails by its own rules.
    void giveUp(ef::InputState& input);

    double lastStrike_ = -10.0;  // simulated seconds
    bool strikeHeld_ = false;
    bool gaveUp_ = false;        // the current level ran out of time
    std::size_t waveSize_ = 0;   // live enemies when the wave last shrank
    int round_ = -1;             // the round being played
    double lastProgress_ = 0.0;  // when the wave last shrank or a round began
    FloorRoute route_;           // routes that keep clear of the edges
    FloorRoute roomy_;           // the cells with room to fight in
    PushSettings push_;
};

}  // namespace edgefall::bot
