// The runner's autopilots: the level bot and the test players, each playing the asked number of levels
// and writing its lines to standard output.

#include <iostream>
#include <memory>

#include "app/Autopilot.h"
#include "app/bot/BeginnerPlayer.h"
#include "app/bot/LevelBot.h"
#include "app/bot/StandingPlayer.h"

namespace edgefall {

std::unique_ptr<Autopilot> makeAutopilot(AutoPlayer who, int levels, std::uint32_t seed) {
    switch (who) {
        case AutoPlayer::Bot:
            return std::make_unique<bot::LevelBot>(levels, &std::cout);
        case AutoPlayer::Beginner:
            return std::make_unique<bot::BeginnerPlayer>(levels, seed, &std::cout);
        case AutoPlayer::Standing:
            return std::make_unique<bot::StandingPlayer>(&std::cout);
        case AutoPlayer::None:
            break;
    }
    return nullptr;
}

}  // namespace edgefall
