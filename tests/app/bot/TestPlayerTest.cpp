// A test player in a level of real level-flow components: the player who stands still stops after its
// minute, with a line that says so and a summary that names it and gives the stored coins.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bot/StandingPlayer.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"
#include "tests/app/bot/LevelInPlay.h"

namespace {

std::vector<nlohmann::json> linesOf(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream read(text);
    for (std::string line; std::getline(read, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(TestPlayer, AStopEndsTheRunWithAStoppedLineAndASummaryNamingThePlayerAndTheBalance) {
    bottest::LevelInPlay<edgefall::bot::StandingPlayer> level;
    level.world.module<ef::PrefStore>().setInt(prefkeys::TotalCoins, 7);
    const double stands = edgefall::bot::StandingPlayer::kStandSeconds;
    level.playUntil(stands - 1.0);
    EXPECT_FALSE(level.player.finished(level.world));
    EXPECT_EQ(level.lines.str(), "");
    level.playUntil(stands + 1.0);
    EXPECT_TRUE(level.player.finished(level.world));
    EXPECT_TRUE(level.player.outcomes().empty()) << "a stop ends no level";

    const std::vector<nlohmann::json> lines = linesOf(level.lines.str());
    ASSERT_EQ(lines.size(), 2u) << level.lines.str();
    EXPECT_EQ(lines[0]["result"], "stopped");
    EXPECT_EQ(lines[0]["reason"], "stood");
    EXPECT_NEAR(lines[0]["sim_seconds"].get<double>(), stands, 0.05);
    EXPECT_EQ(lines[1]["summary"], true);
    EXPECT_EQ(lines[1]["levels"], 0);
    EXPECT_EQ(lines[1]["player"], "standing");
    EXPECT_EQ(lines[1]["balance"], 7);
}

}  // namespace
