// The level played through the real executable: saved progress in the data folder dresses the player
// (tool, skin accessories, grown tool), and a recorded stick moves and turns it. Both read the state report.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"
namespace {

// Every file of these runs lives in this test process's own scratch folder, so runs side by side share
// no path.
std::filesystem::path temp(const std::string& name) {
    static const eftest::TempFolder scratch;
    return scratch.path() / name;
}

// Runs the executable headless with `arguments` and returns its report.
nlohmann::json runAndReport(const std::string& arguments) {
    const std::filesystem::path report = temp("report.json");
    // Without this, a run that wrote nothing would be judged by the report of the one before.
    std::filesystem::remove(report);
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --headless " + arguments +
                                " --report \"" + report.string() + "\" >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // An EXPECT, because the fatal ASSERT macros cannot be used in a function that returns a
    // value. The output is discarded, so the command is printed for running by hand.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream in(report);
    if (!in) {
        ADD_FAILURE() << "no report from: " << command;
        // A null JSON value lets the caller go on; the failure is already recorded.
        return {};
    }
    return nlohmann::json::parse(in);
}

TEST(GameRun, SavedProgressPicksTheToolTheSkinAccessoriesAndTheToolSize) {
    struct Case {
        std::string ints;  // the saved integers, as JSON members
        std::string tool, model;
        std::vector<std::string> accessories;
        bool goggles;
        std::string skin;
        float toolScale;
    };
    // The first case saves nothing and so shows the defaults. Tool numbers count from 0, so a
    // saved 1 gives Tool2, while the skin number appears unchanged in the material name. The last
    // case also covers a skin with neither accessories nor goggles.
    const Case cases[] = {
        {"", "Tool1", "Model1", {"Prop0", "Prop1"}, true, "materials/PlayerSkin0.material.json", 1.0f},
        {R"("ToolNumber": 1, "SelectedNumber": 3, "ScaleLevel": 4)",
         "Tool2",
         "Model2",
         {"Prop6"},
         true,
         "materials/PlayerSkin3.material.json",
         1.1f},
        {R"("ToolNumber": 2, "SelectedNumber": 5, "ScaleLevel": 40)",
         "Tool3",
         "Model3",
         {},
         false,
         "materials/PlayerSkin5.material.json",
         2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ints);
        const std::filesystem::path data = temp("data");
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // The members are pasted between the braces, so an empty string still gives valid JSON
        // with an empty "ints" object. The temporary stream closes at the end of the statement, so
        // the file is complete before the program starts.
        std::ofstream(data / "prefs.json") << R"({"ints": {)" << c.ints << R"(}, "strings": {}})";

        const nlohmann::json report =
            runAndReport("--scene 1 --seconds 1 --data-dir \"" + data.string() + "\"");
        const nlohmann::json& player = report["player"];
        EXPECT_EQ(player["gameState"], "start");
        EXPECT_EQ(player["SelectedType"], c.tool);
        EXPECT_EQ(player["model"], c.model);
        EXPECT_EQ(player["accessories"].get<std::vector<std::string>>(), c.accessories);
        EXPECT_EQ(player["goggles"], c.goggles);
        EXPECT_EQ(player["skin"], c.skin);
        // The tool must grow equally along x, y and z.
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(player["toolScale"][axis].get<float>(), c.toolScale, 1e-4);
        EXPECT_EQ(report["strike"]["isfire"].size(), 3u) << "one detector per tool";
    }
}

// A timeline of `idle` frames without input, then `held` frames with the stick at (x, y), in the fourth
// level: its first zone leaves room to walk a diagonal (the first levels start on a narrow arm, with their
// first wave a few steps ahead).
std::string stickTimeline(int idle, int held, float x, float y) {
    const std::string store = R"({"ints": {"LevelNumber": 3, "EnvironmentNumber": 3}, "strings": {}})";
    std::string text = "edgefall-input-timeline 1\nscene 1\nstart 63933606829\nstore ";
    for (const unsigned char c : store) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", c);
        text += digits;
    }
    text += "\n";
    auto frame = [](float mx, float my) {
        char line[160];
        std::snprintf(line, sizeof line, "frame %a 63933606830 0x0p+0 0x0p+0 0 0x1.0ep+9 0x1.ep+9 %a %a\n",
                      1.0f / 60.0f, mx, my);
        return std::string(line);
    };
    for (int i = 0; i < idle; ++i) text += frame(0.0f, 0.0f);
    for (int i = 0; i < held; ++i) text += frame(x, y);
    return text;
}

TEST(GameRun, ARecordedStickMovesAndTurnsThePlayer) {
    const std::filesystem::path still = temp("still.timeline"), diagonal = temp("stick.timeline");
    // Both runs stand for the same half second, so the diagonal starts where the still run ends.
    std::ofstream(still) << stickTimeline(30, 0, 0.0f, 0.0f);
    std::ofstream(diagonal) << stickTimeline(30, 90, 0.6f, 0.8f);

    const nlohmann::json before = runAndReport("--replay \"" + still.string() + "\"")["player"];
    const nlohmann::json after = runAndReport("--replay \"" + diagonal.string() + "\"")["player"];
    ASSERT_TRUE(before.contains("position") && after.contains("position"));
    EXPECT_EQ(before["MovingStop"], true);
    EXPECT_GT(before["t_time"].get<float>(), 0.45f) << "half a second without input";

    const float dx = after["position"][0].get<float>() - before["position"][0].get<float>();
    const float dz = after["position"][2].get<float>() - before["position"][2].get<float>();
    EXPECT_GT(dx, 1.0f) << "moved right";
    EXPECT_GT(dz, 1.0f) << "and forward";
    EXPECT_NEAR(dx / dz, 0.75f, 0.1f) << "along the stick";
    // Turned towards the stick: forward close to (0.6, 0, 0.8).
    EXPECT_NEAR(after["forward"][0].get<float>(), 0.6f, 0.1f);
    EXPECT_NEAR(after["forward"][2].get<float>(), 0.8f, 0.1f);
    EXPECT_EQ(after["MovingStop"], false) << "walking while the stick is held";
    EXPECT_NEAR(after["Speed"].get<float>(), 0.8f, 1e-4f) << "the larger axis";
    EXPECT_FLOAT_EQ(after["t_time"].get<float>(), 0.0f);
}

}  // namespace
