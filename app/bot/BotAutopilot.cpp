// The runner's autopilots: the level bot and the test players, each playing the asked number of levels
// and writing its lines to standard output.

#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/bot/BeginnerPlayer.h"
#include "app/bot/LevelBot.h"
#include "app/bot/StandingPlayer.h"

namespace edgefall {

namespace {

// Any player with drive() and finished() as the runner's autopilot.
template <class Player>
class PlayerAutopilot final : public Autopilot {
public:
    template <class... Args>
    explicit PlayerAutopilot(Args&&... args) : player_(std::forward<Args>(args)...) {}
    void drive(const ef::World& world, ef::InputState& input) override { player_.drive(world, input); }
    bool finished(const ef::World& world) const override { return player_.finished(world); }

private:
    Player player_;
};

}  // namespace

std::unique_ptr<Autopilot> makeAutopilot(AutoPlayer who, int levels, std::uint32_t seed) {
    switch (who) {
        case AutoPlayer::Bot:
            return std::make_unique<PlayerAutopilot<bot::LevelBot>>(levels, &std::cout);
        case AutoPlayer::Beginner:
            return std::make_unique<PlayerAutopilot<bot::BeginnerPlayer>>(levels, seed, &std::cout);
        case AutoPlayer::Standing:
            return std::make_unique<PlayerAutopilot<bot::StandingPlayer>>(&std::cout);
        case AutoPlayer::None:
            break;
    }
    return nullptr;
}

}  // namespace edgefall
