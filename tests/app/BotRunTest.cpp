// The autoplay bot through the real executable, from a fresh data folder: it starts at the menu, plays
// the first levels and wins them; the saved progress and the analytics queue follow. And a player who
// walks off the arena fails the level.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"
namespace {

// Every file of these runs lives in this test process's own scratch folder, so runs side by side share
// no path.
std::filesystem::path temp(const std::string& name) {
    static const eftest::TempFolder scratch;
    return scratch.path() / name;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '{') lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Runs the executable headless; standard output and error are kept in files.
void run(const std::string& arguments, const std::filesystem::path& out, const std::filesystem::path& err) {
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --headless " + arguments +
                                " >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << readFile(err);
}

TEST(BotRun, WinsTheFirstThreeLevelsFromTheMenuAndSavesTheAdvance) {
    const std::filesystem::path data = temp("data"), out = temp("out.txt"), err = temp("err.txt");
    std::filesystem::remove_all(data);
    run("--bot --levels 3 --data-dir \"" + data.string() + "\"", out, err);

    const std::vector<nlohmann::json> lines = jsonLines(readFile(out));
    int coins = 0;
    std::vector<int> levels;
    std::vector<double> played;  // simulated seconds of each level, as the bot measured them
    for (const nlohmann::json& line : lines) {
        if (!line.contains("level")) continue;
        EXPECT_EQ(line["result"], "win") << line.dump();
        EXPECT_LT(line["sim_seconds"].get<double>(), 240.0) << "won, not given up";
        levels.push_back(line["level"].get<int>());
        coins += line["coins"].get<int>();
        played.push_back(line["sim_seconds"].get<double>());
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2}));

    const nlohmann::json prefs = nlohmann::json::parse(readFile(data / "prefs.json"))["ints"];
    EXPECT_EQ(prefs["LevelNumber"], 3);
    EXPECT_EQ(prefs["EnvironmentNumber"], 3);
    EXPECT_EQ(prefs["Rated"], 4) << "one count per advance from 1";
    EXPECT_EQ(prefs["TotalCoins"], coins) << "every level's coins banked";
    EXPECT_EQ(prefs["MaterialNumber"], 1) << "environment 2 unlocks the second skin";

    // The outside SDKs started once, before the first level (the menu started the run, and every level
    // loaded the level scene again); then one start and one finish per level, in order; nothing of a
    // fourth level.
    std::vector<std::string> events;
    std::vector<int> reportedTimes;
    for (const nlohmann::json& event : jsonLines(readFile(data / "analytics-queue.jsonl"))) {
        const std::string name = event["name"].get<std::string>();
        events.push_back(name.rfind("level_", 0) == 0 ? name + " " + event["parameters"]["level"].dump()
                                                      : name);
        if (name == "level_finish") reportedTimes.push_back(event["parameters"]["time"].get<int>());
    }
    // A headless run's clocks follow simulated time: each level reports the seconds it was played. (The
    // bot's own measure of environment 2 runs on to the claim on its unlock panel.)
    ASSERT_EQ(reportedTimes.size(), played.size());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_GT(played[i], 2.0);
        EXPECT_NEAR(reportedTimes[i], played[i], 1.0) << "level " << i;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"social_sdk_initialise", "session_analytics_initialise",
                                                "level_start 0", "level_finish 0", "level_start 1",
                                                "level_finish 1", "level_start 2", "level_finish 2"}));
}

// The player starts 2.5 m from the near edge facing into the arena: a held back-stick walks it off.
std::string walkOffTimeline() {
    std::string text = "edgefall-input-timeline 1\nscene 1\nstart 63933606829\nstore -\n";
    for (int i = 0; i < 420; ++i) {
        char line[160];
        std::snprintf(line, sizeof line, "frame %a 63933606830 0x0p+0 0x0p+0 0 0x1.0ep+9 0x1.ep+9 %a %a\n",
                      1.0f / 60.0f, 0.0f, i < 30 ? 0.0f : -1.0f);
        text += line;
    }
    return text;
}

// The command scripts/play runs without a display: the screenshot, taken during the bot's run, shows the
// level it plays (the first, on the meadow's green floor), though the win then advances the saved
// progress (to the second level, on desert sand).
TEST(BotRun, AScreenshotOfTheBotsRunShowsTheLevelItPlays) {
    const std::filesystem::path data = temp("shot-data"), shot = temp("level.png");
    const std::filesystem::path out = temp("shot-out.txt"), err = temp("shot-err.txt");
    run("--bot --levels 1 --data-dir \"" + data.string() + "\" --screenshot \"" + shot.string() + "\" --at 4",
        out, err);
    EXPECT_EQ(nlohmann::json::parse(readFile(data / "prefs.json"))["ints"]["LevelNumber"], 1) << "won";
    const eftest::Picture picture = eftest::readPicture(shot);
    ASSERT_EQ(picture.width, 540);
    // The meadow's grass against the next level's desert sand.
    int grass = 0, sand = 0, samples = 0;
    for (int y = 0; y < picture.height; y += 8) {
        for (int x = 0; x < picture.width; x += 8) {
            const int r = picture.at(x, y)[0], g = picture.at(x, y)[1], b = picture.at(x, y)[2];
            ++samples;
            grass += g > r + 20 && g > b + 20 ? 1 : 0;
            sand += r > b + 40 && g > b + 20 ? 1 : 0;
        }
    }
    EXPECT_GT(grass, samples / 10) << grass << " of " << samples << " samples are meadow";
    EXPECT_GT(grass, 4 * sand) << sand << " samples are sand";
}

TEST(BotRun, NoStrikeSoundsOverTheResultWindowAfterAWin) {
    const std::filesystem::path data = temp("rest-data"), report = temp("rest-report.json");
    const std::filesystem::path out = temp("rest-out.txt"), err = temp("rest-err.txt");
    run("--bot --levels 1 --data-dir \"" + data.string() + "\" --report \"" + report.string() + "\"", out,
        err);
    const nlohmann::json cues = nlohmann::json::parse(readFile(report))["audio"]["cues"];
    int won = -1, next = -1;
    for (const nlohmann::json& cue : cues) {
        if (cue["name"] == "win") won = cue["frame"].get<int>();
        if (won >= 0 && next < 0 && cue["name"] == "button") next = cue["frame"].get<int>();
    }
    ASSERT_GE(won, 0) << cues.dump();
    ASSERT_GT(next, won + 60) << "the result window shows for a while";
    for (const nlohmann::json& cue : cues) {
        const int frame = cue["frame"].get<int>();
        const bool strike = cue["name"] == "strike" || cue["name"] == "fever_strike";
        EXPECT_FALSE(strike && frame > won && frame < next) << cue.dump();
    }
}

TEST(BotRun, WalkingOffTheArenaFailsTheLevel) {
    const std::filesystem::path timeline = temp("walk-off.timeline"), report = temp("report.json");
    const std::filesystem::path out = temp("walk-out.txt"), err = temp("walk-err.txt");
    std::ofstream(timeline) << walkOffTimeline();
    std::filesystem::remove(report);
    run("--verbose --replay \"" + timeline.string() + "\" --report \"" + report.string() + "\"", out, err);

    const nlohmann::json state = nlohmann::json::parse(readFile(report));
    bool failedShown = false, inPlayShown = true;
    for (const nlohmann::json& e : state["entities"]) {
        if (e["path"] == "Canvas/Failed") failedShown = e["active"].get<bool>();
        if (e["path"] == "Canvas/InPlay") inPlayShown = e["active"].get<bool>();
    }
    EXPECT_TRUE(failedShown) << "the level-failed panel";
    EXPECT_FALSE(inPlayShown);
    const nlohmann::json& cues = state["audio"]["cues"];
    EXPECT_TRUE(!cues.empty() && cues.back()["name"] == "lose") << cues.dump();
    const std::string log = readFile(err);  // --verbose: every queued analytics event is logged
    EXPECT_NE(log.find(R"("name":"level_finish","parameters":{"level":0,"result":"lose")"), std::string::npos)
        << log;
}

}  // namespace
