#pragma once
// A player that is a program: it reads the world before every frame and writes the input that frame
// will see. The runner's --bot flag drives the game with one; recording a bot's run gives a timeline
// that replays like any other.

#include <cstdint>
#include <memory>

#include "platform/core/Input.h"

namespace ef {
class World;
}

namespace edgefall {

class Autopilot {
public:
    virtual ~Autopilot() = default;
    // Before each frame: decides the input of the coming frame. May read the world, never change it.
    virtual void drive(const ef::World& world, ef::InputState& input) = 0;
    // True once the autopilot has nothing left to do (a level won or lost); the run then ends.
    virtual bool finished(const ef::World& world) const = 0;
};

// Who drives the input instead of a person.
enum class AutoPlayer {
    None,
    Bot,       // the autoplay bot: plans its pushes, plays to win
    Beginner,  // a new player: walks on, swings at what comes close, picks up coins (seeded habits)
    Standing,  // a player who never moves: how long the first level lets it stand
};

// `who` playing `levels` levels in a row (app/bot); the beginner's habits come from `seed`. Null when this
// build has no test players, or for AutoPlayer::None.
std::unique_ptr<Autopilot> makeAutopilot(AutoPlayer who, int levels, std::uint32_t seed);

}  // namespace edgefall
