#include "app/bot/TestPlayer.h"

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"

namespace edgefall::bot {

std::string TestPlayer::summary(const ef::World& world) const {
    nlohmann::ordered_json line = nlohmann::ordered_json::parse(LevelPlayer::summary(world));
    line["player"] = name();
    // The balance is the store's: a won level's coins were banked when its result window opened.
    const auto* store = world.findModule<ef::PrefStore>();
    line["balance"] = store ? store->getInt(prefkeys::TotalCoins) : 0;
    for (const auto& [key, value] : summaryExtras()) line[key] = value;
    return line.dump();
}

}  // namespace edgefall::bot
