#pragma once
// The standing player: starts a level and never touches the stick or a key, as a new player does who
// has not found out yet how to move. The character swings by itself while it stands (the strike state of
// its animator). Its line says how long it stayed on the arena: "lose" (it fell) after so many seconds,
// or "stopped" once it had stood for kStandSeconds.

#include "app/bot/TestPlayer.h"

namespace edgefall::bot {

class StandingPlayer final : public TestPlayer {
public:
    static constexpr double kStandSeconds = 60.0;  // simulated

    explicit StandingPlayer(std::ostream* out) : TestPlayer(1, out) {}

protected:
    void playFrame(const GamePlay& play, ef::InputState& input) override;
    const char* name() const override { return "standing"; }
};

}  // namespace edgefall::bot
