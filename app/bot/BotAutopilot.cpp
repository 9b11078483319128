// The runner's autopilot is the level bot: it plays the asked number of levels and writes its lines to
// standard output.

#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/bot/LevelBot.h"

namespace edgefall {

namespace {

class BotAutopilot final : public Autopilot {
public:
    explicit BotAutopilot(int levels) : bot_(levels, &std::cout) {}
    void drive(const ef::World& world, ef::InputState& input) override { bot_.drive(world, input); }
    bool finished(const ef::World& world) const override { return bot_.finished(world); }

private:
    bot::LevelBot bot_;
};

}  // namespace

std::unique_ptr<Autopilot> makeAutopilot(int levels) {
    return std::make_unique<BotAutopilot>(levels);
}

}  // namespace edgefall
