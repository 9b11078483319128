// A new player's first minutes, through the real executable from a fresh data folder each (CTests
// first_levels_standing and first_levels_beginner): a player who never touches the stick is still on the
// arena half a minute into level 1; ten beginners (the test player's seeds 1 to 10) start at the menu and
// play levels 1 to 3: eight or more win level 1, six or more win all three, and every one of those comes
// back to a menu whose first upgrade it can buy (the shop's button is enabled, so the balance is above the
// price on show).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

constexpr int kSeeds = 10;
constexpr double kStandSeconds = 30.0;  // simulated: what level 1 allows a player who stands still, at least

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The JSON lines the runner writes (its players' lines and its own summary).
std::vector<nlohmann::json> runLines(const std::string& arguments, const std::filesystem::path& folder) {
    const std::filesystem::path out = folder / "out.txt", err = folder / "err.txt";
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --headless " + arguments +
                                " >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << readFile(err);
    std::vector<nlohmann::json> lines;
    std::istringstream in(readFile(out));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// The menu's scale upgrade as the player finds it with the progress in `data`.
nlohmann::json firstUpgradeOnTheMenu(const std::filesystem::path& data, const std::filesystem::path& folder) {
    const std::filesystem::path report = folder / "menu.json";
    runLines("--scene 0 --frames 4 --data-dir \"" + data.string() + "\" --report \"" + report.string() + "\"",
             folder);
    const nlohmann::json interface = nlohmann::json::parse(std::ifstream(report))["interface"];
    for (const nlohmann::json& e : interface["elements"]) {
        if (e["path"].get<std::string>() == "Canvas/Home/UpgradeScale") return e;
    }
    ADD_FAILURE() << "the menu shows no scale upgrade";
    return {};
}

TEST(FirstLevels, APlayerWhoStandsStillLastsHalfAMinuteInLevelOne) {
    eftest::TempFolder folder;
    const std::vector<nlohmann::json> lines =
        runLines("--scene 1 --player standing --data-dir \"" + (folder.path() / "data").string() + "\"",
                 folder.path());
    ASSERT_GE(lines.size(), 1u);
    const nlohmann::json& level = lines.front();
    ASSERT_TRUE(level.contains("level")) << level.dump();
    EXPECT_EQ(level["level"], 0);
    EXPECT_GE(level["sim_seconds"].get<double>(), kStandSeconds) << level.dump();
}

TEST(FirstLevels, BeginnersWinTheFirstLevelsAndCanBuyTheFirstUpgrade) {
    eftest::TempFolder folder;
    int wonFirst = 0, wonAll = 0;
    std::string figures;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::filesystem::path data = folder.path() / ("data-" + std::to_string(seed));
        const std::vector<nlohmann::json> lines =
            runLines("--player beginner --seed " + std::to_string(seed) + " --levels 3 --data-dir \"" +
                         data.string() + "\"",
                     folder.path());
        std::vector<std::string> results;
        int balance = -1;
        for (const nlohmann::json& line : lines) {
            if (line.contains("level")) results.push_back(line["result"]);
            if (line.value("summary", false)) balance = line["balance"];
        }
        ASSERT_FALSE(results.empty()) << "the beginner played nothing";
        const bool first = results.front() == "win";
        const bool all = results == std::vector<std::string>{"win", "win", "win"};
        wonFirst += first ? 1 : 0;
        wonAll += all ? 1 : 0;
        figures += " " + std::to_string(seed) + ": " +
                   (all     ? "won 1-3"
                    : first ? "won 1"
                            : "lost 1") +
                   ", " + std::to_string(balance) + " coins;";
        if (!all) continue;
        const nlohmann::json upgrade = firstUpgradeOnTheMenu(data, folder.path());
        EXPECT_EQ(upgrade.value("interactable", false), true)
            << balance << " coins after level 3 do not buy the first upgrade";
    }
    EXPECT_GE(wonFirst, 8) << figures;
    EXPECT_GE(wonAll, 6) << figures;
    RecordProperty("beginners", figures);
}

}  // namespace
