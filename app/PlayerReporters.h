#pragma once
// The player's sections of the state report: "player" (pose, walking animation, match state, carried tool,
// skin, accessories and tool scale) and "strike" (fever meter, strike windows, missiles in flight).

#include <nlohmann/json_fwd.hpp>

namespace ef {
class World;
}

namespace edgefall {

void reportPlayer(ef::World& world, nlohmann::json& section);
void reportStrike(ef::World& world, nlohmann::json& section);

}  // namespace edgefall
