// Every screen of the game on every shape of screen it is laid out for, from 4:3 to 9:21 either way up,
// with and without a notch, through the real runner: no two buttons overlap, nothing interactive or textual
// leaves the safe area, no text needs more room than its rectangle, and the first level's hints stand clear
// of the stick's area. The runner brings each screen up (--hide, --show, --press) from a store whose numbers
// are long (a six-digit balance, level 99), then reports where every element is (--report, "interface").
// Each shape is a test of its own (CTest runs them side by side).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

// Starts the game's executable without a window once for each pairing of screen and window size,
// then checks the rectangles in the JSON report it leaves behind. A screen is described as data:
// the scene to load and the flags that bring the wanted panel up. The fixture's report() prepares
// a store, builds the command line, runs it and returns the interface section, and both tests go
// through it. The first test measures the elements; the second proves that the flags reached the
// intended panel, and it picks its screens by their position in the table.
struct Screen {
    const char* name;
    const char* scene;
    const char* steps;  // runner flags that bring it up
};

// One line per screen.
const Screen kScreens[] = {
    {"menu", "0", ""},
    {"skins", "0", "--press /Canvas/Home/Skins"},
    {"level", "1", ""},
    {"zone-banner", "1",
     "--show /Canvas/InPlay/ZoneCleared --show /Canvas/InPlay/Incentive --show "
     "/Canvas/InPlay/Incentive/Praise3"},
    {"result", "1", "--hide /Canvas/InPlay --show /Canvas/ToolUnlock --press /Canvas/ToolUnlock/Claim"},
    {"failed", "1", "--hide /Canvas/InPlay --show /Canvas/Failed"},
    {"skin-unlock", "1", "--hide /Canvas/InPlay --show /Canvas/SkinUnlock"},
    {"tool-unlock", "1", "--hide /Canvas/InPlay --show /Canvas/ToolUnlock"},
    {"rate", "1", "--hide /Canvas/InPlay --show /Canvas/Rate"},
    {"pause", "1", "--press /Canvas/InPlay/Pause"},
    {"settings", "1", "--press /Canvas/InPlay/Pause --press /Canvas/Pause/Settings"},
    {"menu-settings", "0", "--press /Canvas/Home/Settings"},
    {"quit", "0", "--show /Canvas/Quit"},
    {"hints", "1", "--show /Canvas/Hint/Move --show /Canvas/Hint/Swing --show /Canvas/Status/FrameTime"},
};

struct Shape {
    const char* name;  // the test's name
    const char* size;
    const char* safeArea;  // --safe-area, or empty for none
};

const Shape kShapes[] = {
    {"w540x960", "540x960", ""},
    {"w720x1280", "720x1280", ""},
    {"w1280x720", "1280x720", ""},
    {"w1920x1080", "1920x1080", ""},
    {"w720x1600", "720x1600", ""},
    {"w1080x2400", "1080x2400", ""},
    {"w1170x2532", "1170x2532", ""},
    {"w1080x2520", "1080x2520", ""},  // 9:21
    {"w1536x2048", "1536x2048", ""},  // 3:4
    {"w2048x1536", "2048x1536", ""},  // 4:3
    {"w2560x1080", "2560x1080", ""},  // about 21:9
    // A phone's notch and home bar, upright and on its side (pixels of a 3x screen).
    {"w1170x2532_notch", "1170x2532", "0,141,0,102"},
    {"w2532x1170_notch", "2532x1170", "141,0,141,63"},
    // A punch-hole camera and rounded corners on a 20:9 phone.
    {"w1080x2400_corners", "1080x2400", "24,96,24,48"},
};

constexpr double kSlack = 0.5;  // pixels: rectangles that only touch do not overlap

// x and y are the corner with the smallest coordinates, w and h the extent from there, in pixels.
struct Box {
    double x, y, w, h;
};

// Reads a four-number array in the order x, y, width, height. A value that is not a number makes
// get throw, which fails the test.
Box boxOf(const nlohmann::json& rect) {
    return {rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>()};
}

// Boxes overlap only if they do so along both axes by more than the slack. With a from 0 to 100, a
// neighbour starting at 100 gives 99.5 > 100, which is false, so they merely touch; one starting
// at 99 gives 99.5 > 99 and overlaps on that axis.
bool overlap(const Box& a, const Box& b) {
    return a.x + a.w - kSlack > b.x && b.x + b.w - kSlack > a.x && a.y + a.h - kSlack > b.y &&
           b.y + b.h - kSlack > a.y;
}

bool inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// The safe area of a report's screen, pixels from the bottom left.
Box safeBoxOf(const nlohmann::json& section) {
    const double width = section["screen"][0], height = section["screen"][1];
    const double left = section["safeArea"][0], top = section["safeArea"][1], right = section["safeArea"][2],
                 bottom = section["safeArea"][3];
    return {left, bottom, width - left - right, height - top - bottom};
}

class Layout : public ::testing::Test {
protected:
    // The report of `screen` on `shape`, from a fresh copy of the long-numbers store.
    nlohmann::json report(const Screen& screen, const Shape& shape) {
        const std::filesystem::path data = scratch_.path() / (std::string(screen.name) + "-" + shape.name);
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json")
            << R"({"ints": {"TotalCoins": 999999, "LevelNumber": 98, "EnvironmentNumber": 8, "ScaleLevel": 19,)"
               R"( "PowerLevel": 19, "MaterialNumber": 9}, "strings": {}})";
        const std::filesystem::path out = data / "report.json";
        std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --headless --frames 4 --scene " +
                              screen.scene + " --size " + shape.size + " --data-dir \"" + data.string() +
                              "\" --report \"" + out.string() + "\" " + screen.steps;
        if (*shape.safeArea) command += std::string(" --safe-area ") + shape.safeArea;
        command += " >/dev/null 2>\"" + (data / "log.txt").string() + "\"";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "the runner failed: " << command;
            return {};
        }
        return nlohmann::json::parse(std::ifstream(out))["interface"];
    }

private:
    eftest::TempFolder scratch_;
};

class LayoutSizes : public Layout, public ::testing::WithParamInterface<Shape> {};

// Where the hints may not go: the stick's area, where a finger presses and the stick appears.
void expectHintsClearOfTheStick(const nlohmann::json& elements) {
    Box stick{0, 0, 0, 0};
    bool found = false;
    for (const nlohmann::json& e : elements) {
        if (e["path"].get<std::string>().ends_with("/Joystick")) {
            stick = boxOf(e["rect"]);
            found = true;
        }
    }
    ASSERT_TRUE(found) << "the level shows no stick";
    int hints = 0;
    for (const nlohmann::json& e : elements) {
        const std::string path = e["path"];
        if (!path.starts_with("Canvas/Hint/")) continue;
        ++hints;
        EXPECT_FALSE(overlap(boxOf(e["rect"]), stick)) << path << " lies on the stick's area " << e["rect"];
    }
    EXPECT_GE(hints, 3) << "both hints' words and the hand";
}

TEST_P(LayoutSizes, EveryScreenHolds) {
    const Shape& shape = GetParam();
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(std::string(screen.name) + " at " + shape.size +
                     (*shape.safeArea ? std::string(" inside ") + shape.safeArea : std::string()));
        const nlohmann::json section = report(screen, shape);
        ASSERT_TRUE(section.contains("elements"));
        const Box safe = safeBoxOf(section);
        std::vector<std::pair<std::string, Box>> buttons;
        int texts = 0;
        for (const nlohmann::json& e : section["elements"]) {
            const std::string path = e["path"];
            const Box b = boxOf(e["rect"]);
            const bool shown = e.contains("textSize") && !e["text"].get<std::string>().empty();
            if (e["interactive"].get<bool>() || shown) {
                EXPECT_TRUE(inside(b, safe)) << path << " leaves the safe area: " << e["rect"];
            }
            if (e["interactive"].get<bool>() && !path.ends_with("/Joystick")) buttons.emplace_back(path, b);
            if (shown) {
                ++texts;
                EXPECT_LE(e["textSize"][0].get<double>(), b.w + kSlack)
                    << path << " \"" << e["text"] << "\" is too wide";
                EXPECT_LE(e["textSize"][1].get<double>(), b.h + kSlack)
                    << path << " \"" << e["text"] << "\" is too tall";
            }
        }
        EXPECT_GT(texts, 0) << "the screen shows no text: it did not come up";
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                    << buttons[i].first << " covers " << buttons[j].first;
            }
        }
        if (std::string(screen.name) == "hints") expectHintsClearOfTheStick(section["elements"]);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutSizes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return info.param.name; });

// The steps really bring up the screen they name: a test that looked at the wrong panel would pass empty.
TEST_F(Layout, TheStepsShowTheirPanel) {
    const struct {
        const Screen* screen;
        const char* shown;
    } cases[] = {
        {&kScreens[1], "Canvas/SkinPanel/Back"},  {&kScreens[4], "Canvas/Result/Next"},
        {&kScreens[8], "Canvas/Rate/Later"},      {&kScreens[9], "Canvas/Pause/Resume"},
        {&kScreens[10], "Canvas/Settings/Done"},  {&kScreens[11], "Canvas/Settings/Rows/FrameCap/Value"},
        {&kScreens[12], "Canvas/Quit/Stay"},      {&kScreens[13], "Canvas/Status/FrameTime"},
        {&kScreens[13], "Canvas/Hint/Move/Hand"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->name);
        const nlohmann::json section = report(*c.screen, kShapes[0]);
        bool found = false;
        for (const nlohmann::json& e : section["elements"])
            found = found || e["path"].get<std::string>() == c.shown;
        EXPECT_TRUE(found) << c.shown << " is not on the screen";
    }
}

// A notch moves what stands on the screen, not only what the test measures: the corner buttons move in by
// the insets of the edges they are anchored to. (Insets at the top and bottom of a tall phone leave its
// width, and so the canvas's scale, as it was.)
TEST_F(Layout, TheSafeAreaMovesTheCornersIn) {
    const Shape plain{"plain", "1170x2532", ""};
    const Shape notch{"notch", "1170x2532", "0,141,0,102"};
    const auto rectOf = [this](const Shape& shape, const char* path) {
        const nlohmann::json menu = report(kScreens[0], shape);
        for (const nlohmann::json& e : menu["elements"]) {
            if (e["path"].get<std::string>() == path) return boxOf(e["rect"]);
        }
        ADD_FAILURE() << path << " is not on the menu";
        return Box{0, 0, 0, 0};
    };
    const Box offline = rectOf(plain, "Canvas/Home/Offline");
    const Box offlineNotched = rectOf(notch, "Canvas/Home/Offline");
    EXPECT_NEAR((offline.y + offline.h) - (offlineNotched.y + offlineNotched.h), 141, 0.5);
    EXPECT_NEAR(offlineNotched.x, offline.x, 0.5);
    const Box power = rectOf(plain, "Canvas/Home/UpgradePower");
    const Box powerNotched = rectOf(notch, "Canvas/Home/UpgradePower");
    EXPECT_NEAR(powerNotched.y - power.y, 102, 0.5);
}

}  // namespace
