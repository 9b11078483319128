// Sound through the real executable: the bot's level raises its cues in the order of the level's events
// and its replay raises the same, and the windowed runner plays with no sound device at all.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

// Every file of these runs lives in this test process's own scratch folder, so suites run side by side
// share no path.
std::filesystem::path temp(const std::string& name) {
    static const eftest::TempFolder scratch;
    return scratch.path() / name;
}

// Runs the executable with `arguments` after the environment settings `environment`; returns the report.
// Without a data folder in the arguments the run gets a scratch one, never the user's.
nlohmann::json run(const std::string& environment, const std::string& arguments, std::string* log = nullptr) {
    const std::filesystem::path report = temp("report.json"), out = temp("out.txt"), err = temp("err.txt");
    std::filesystem::remove(report);
    const std::string dataDir = arguments.find("--data-dir") == std::string::npos
                                    ? " --data-dir \"" + temp("scratch-data").string() + "\""
                                    : "";
    const std::string command = environment + " \"" + EDGEFALL_EXECUTABLE + "\" " + arguments + dataDir +
                                " --report \"" + report.string() + "\" >\"" + out.string() + "\" 2>\"" +
                                err.string() + "\"";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << eftest::readText(err);
    if (log) *log = eftest::readText(out) + eftest::readText(err);
    const std::string text = eftest::readText(report);
    return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
}

struct Played {
    std::string name;
    std::int64_t frame;
};

std::vector<Played> cuesOf(const nlohmann::json& report) {
    std::vector<Played> cues;
    for (const nlohmann::json& cue : report["audio"]["cues"]) cues.push_back({cue["name"], cue["frame"]});
    return cues;
}

// Index of the first (or last) cue named `name`, or -1.
long firstOf(const std::vector<Played>& cues, const std::string& name) {
    const auto it = std::find_if(cues.begin(), cues.end(), [&](const Played& p) { return p.name == name; });
    return it == cues.end() ? -1 : it - cues.begin();
}
long lastOf(const std::vector<Played>& cues, const std::string& name) {
    const auto it = std::find_if(cues.rbegin(), cues.rend(), [&](const Played& p) { return p.name == name; });
    return it == cues.rend() ? -1 : static_cast<long>(cues.rend() - it) - 1;
}
long countOf(const std::vector<Played>& cues, const std::string& name) {
    return std::count_if(cues.begin(), cues.end(), [&](const Played& p) { return p.name == name; });
}

TEST(AudioRun, TheBotsLevelSoundsItsEventsInOrder) {
    const std::filesystem::path data = temp("data"), timeline = temp("level.timeline");
    std::filesystem::remove_all(data);
    std::string log;
    const nlohmann::json report = run("",
                                      "--headless --bot --levels 1 --data-dir \"" + data.string() +
                                          "\" --record \"" + timeline.string() + "\"",
                                      &log);
    nlohmann::json level;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("{\"level\"", 0) == 0) level = nlohmann::json::parse(line);
    }
    ASSERT_EQ(level["result"], "win") << log;

    const std::vector<Played> cues = cuesOf(report);
    EXPECT_EQ(report["audio"]["music"], "music_level");
    ASSERT_EQ(firstOf(cues, "button"), 0) << "the menu's play button starts it all";
    const long strike = firstOf(cues, "strike"), hit = firstOf(cues, "hit"),
               knockOut = firstOf(cues, "knockout");
    const long firstZone = firstOf(cues, "zone_cleared"), lastZone = lastOf(cues, "zone_cleared");
    const long coin = firstOf(cues, "coin"), win = firstOf(cues, "win");
    EXPECT_GT(strike, 0);
    EXPECT_GT(hit, strike) << "a strike swings before it lands";
    EXPECT_GT(knockOut, hit) << "an enemy is hit before it falls out";
    EXPECT_GT(firstZone, knockOut);
    if (level["coins"].get<int>() > 0) {
        EXPECT_GT(coin, firstZone) << "a wave's coins appear once it is cleared";
    }
    EXPECT_GT(win, lastZone) << "the waves cleared, then the finish";
    // One per round whose wave was knocked out to the last enemy: both, when the level was cleared.
    const long zones = countOf(cues, "zone_cleared");
    EXPECT_GE(zones, 1);
    EXPECT_LE(zones, 2);
    if (level["percent"].get<double>() >= 100.0) {
        EXPECT_EQ(zones, 2) << "one per round";
    }
    EXPECT_EQ(countOf(cues, "win"), 1);
    EXPECT_EQ(countOf(cues, "lose"), 0);
    EXPECT_EQ(countOf(cues, "coin"), level["coins"].get<int>()) << "a chime per coin picked up";
    EXPECT_GE(countOf(cues, "knockout"), 1);
    EXPECT_LE(countOf(cues, "knockout"), level["knockouts"].get<int>()) << "never more cries than knock-outs";
    // The finish sounds in the frame the level ended: the level's length after the play button.
    const double levelFrames = cues[static_cast<std::size_t>(win)].frame - cues.front().frame;
    EXPECT_NEAR(levelFrames / 60.0, level["sim_seconds"].get<double>(), 0.1);
    EXPECT_GT(report["audio"]["counts"]["limited"].get<int>(), 0)
        << "the strike's repeated hits are held back";

    const nlohmann::json replayed = run("", "--headless --replay \"" + timeline.string() + "\"");
    EXPECT_EQ(replayed["audio"], report["audio"]) << "a replay sounds as the run did";
}

TEST(AudioRun, TheWindowedRunnerPlaysWithoutASoundDevice) {
    const std::string offscreen = "env -u DISPLAY -u WAYLAND_DISPLAY";
    // SDL's dummy driver: the device opens, mixes into nothing, and the music plays.
    std::string log;
    nlohmann::json report = run(offscreen + " SDL_AUDIODRIVER=dummy", "--scene 1 --seconds 1", &log);
    EXPECT_EQ(log.find("no sound device"), std::string::npos) << log;
    EXPECT_EQ(log.find("stays silent"), std::string::npos)
        << "every shipped clip decodes for the device: " << log;
    EXPECT_EQ(report["audio"]["music"], "music_level");
    // No driver at all: the run is silent and carries on.
    report = run(offscreen + " SDL_AUDIODRIVER=no-such-driver", "--scene 0 --seconds 1", &log);
    EXPECT_NE(log.find("no sound device"), std::string::npos) << log;
    EXPECT_EQ(report["audio"]["music"], "music_menu") << "the service runs on, unheard";
}

TEST(AudioRun, ABrokenCueTableOrClipIsNamedAndTheGameRunsSilent) {
    // The shipped data, with a cue table whose hit has no clips, then with the shipped table and the level's
    // music cut short.
    const std::filesystem::path assets = temp("assets"), audio = assets / "audio";
    const std::filesystem::path shipped = EDGEFALL_BUILD_DATA_DIR;
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(audio);
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().filename() != "audio")
            std::filesystem::copy(entry.path(), assets / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
    }
    // The audio folder file by file: what the cases write must never reach the shipped one.
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "audio"))
        std::filesystem::copy_file(entry.path(), audio / entry.path().filename());
    const std::string music = eftest::readText(audio / "music_level.ogg");
    struct Case {
        std::string table, musicBytes, error;
    };
    const Case cases[] = {
        {R"({"effects": {"hit": {"clips": []}}})", music,
         (audio / "cues.json").string() + ": /effects/hit/clips: expected a list"},
        {eftest::readText(audio / "cues.json"), music.substr(0, music.size() / 2),
         (audio / "cues.json").string() +
             ": /music/music_level/clips/0: " + (audio / "music_level.ogg").string() + ": page "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        eftest::writeText(audio / "cues.json", c.table);
        eftest::writeText(audio / "music_level.ogg", c.musicBytes);
        std::string log;
        const nlohmann::json report =
            run("", "--headless --scene 1 --seconds 1 --assets \"" + assets.string() + "\"", &log);
        EXPECT_NE(log.find(c.error), std::string::npos) << log;
        EXPECT_NE(log.find("the game runs silent"), std::string::npos);
        EXPECT_TRUE(report["audio"]["cues"].empty());
        EXPECT_TRUE(report["audio"]["music"].is_null());
    }
    std::filesystem::remove_all(assets);
}

}  // namespace
