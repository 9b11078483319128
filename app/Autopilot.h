#pragma once
// A player that is a program: it reads the world before every frame and writes the input that frame
// will see. The runner's --bot flag drives the game with one; recording a bot's run gives a timeline
// that replays like any other.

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

// The autoplay bot playing `levels` levels in a row (app/bot), or null when this build has none.
std::unique_ptr<Autopilot> makeAutopilot(int levels);

}  // namespace edgefall
