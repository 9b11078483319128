// Every screen of the game at the four window sizes it is laid out for, through the real runner: no two
// buttons overlap, nothing interactive leaves the screen, and no text needs more room than its rectangle.
// The runner brings each screen up (--hide, --show, --press) from a store whose numbers are long (a
// six-digit balance, level 99), then reports where every element is (--report, "interface").

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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
    {"hints", "1", "--show /Canvas/Hint/Move --show /Canvas/Hint/Swing --show /Canvas/FrameTime"},
};

// Two portrait and two landscape sizes; the text is passed unchanged to --size.
const char* const kSizes[] = {"540x960", "720x1280", "1280x720", "1920x1080"};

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

class LayoutSizes : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the folder is static and created
    // once before the first of them. report() relies on it being there.
    static void SetUpTestSuite() {
        scratch_ = std::make_unique<eftest::TempFolder>();
        folder_ = scratch_->path();
    }

    // The report of `screen` at `size`, from a fresh copy of the long-numbers store.
    nlohmann::json report(const Screen& screen, const std::string& size) {
        // Each screen and size has its own folder, so no run sees progress saved by a different
        // one. The second test comes back to some of these folders and overwrites the store first.
        const std::filesystem::path data = folder_ / (std::string(screen.name) + "-" + size);
        std::filesystem::create_directories(data);
        // The stream is a temporary, so the store is complete and closed before the runner starts.
        // LevelNumber counts from 0: 98 is shown as level 99.
        std::ofstream(data / "prefs.json")
            << R"({"ints": {"TotalCoins": 999999, "LevelNumber": 98, "EnvironmentNumber": 8, "ScaleLevel": 19,)"
               R"( "PowerLevel": 19, "MaterialNumber": 9}, "strings": {}})";
        const std::filesystem::path out = data / "report.json";
        // Paths are quoted because they may hold spaces; the steps are left bare because the shell
        // must split them into separate flags. The runner's error output is kept in log.txt beside
        // the report.
        const std::string command =
            std::string("\"") + EDGEFALL_EXECUTABLE + "\" --headless --frames 4 --scene " + screen.scene +
            " --size " + size + " --data-dir \"" + data.string() + "\" --report \"" + out.string() + "\" " +
            screen.steps + " >/dev/null 2>\"" + (data / "log.txt").string() + "\"";
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and a null document returned, which the caller's check for "elements" then
        // stops on.
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "the runner failed: " << command;
            return {};
        }
        // If the report has no "interface" key, the lookup yields null instead of throwing.
        return nlohmann::json::parse(std::ifstream(out))["interface"];
    }

    static std::unique_ptr<eftest::TempFolder> scratch_;
    static std::filesystem::path folder_;
};

std::unique_ptr<eftest::TempFolder> LayoutSizes::scratch_;
std::filesystem::path LayoutSizes::folder_;

// 14 screens at 4 sizes make 56 runs of the executable. Only a report without elements ends the
// test early; the other checks note their failure and go on, so one run lists the problems of many
// screens.
TEST_F(LayoutSizes, EveryScreenHoldsAtEverySize) {
    for (const Screen& screen : kScreens) {
        for (const char* size : kSizes) {
            SCOPED_TRACE(std::string(screen.name) + " at " + size);
            const nlohmann::json section = report(screen, size);
            ASSERT_TRUE(section.contains("elements"));
            // The limits come from the report itself, in the same units as the rectangles.
            const double width = section["screen"][0].get<double>(),
                         height = section["screen"][1].get<double>();
            std::vector<std::pair<std::string, Box>> buttons;
            int texts = 0;
            for (const nlohmann::json& e : section["elements"]) {
                const std::string path = e["path"];
                const Box b = boxOf(e["rect"]);
                if (e["interactive"].get<bool>()) {
                    EXPECT_TRUE(b.x >= -kSlack && b.y >= -kSlack && b.x + b.w <= width + kSlack &&
                                b.y + b.h <= height + kSlack)
                        << path << " leaves the screen: " << e["rect"];
                    // The joystick must stay on the screen like the rest, but it is left out of
                    // the comparison between buttons.
                    if (!path.ends_with("Joystick")) buttons.emplace_back(path, b);
                }
                // The test for textSize has to come first, because reading a missing key from a
                // const JSON object is undefined. Empty texts need no room and do not count as
                // proof that the screen came up.
                if (e.contains("textSize") && !e["text"].get<std::string>().empty()) {
                    ++texts;
                    EXPECT_LE(e["textSize"][0].get<double>(), b.w + kSlack)
                        << path << " \"" << e["text"] << "\" is too wide";
                    EXPECT_LE(e["textSize"][1].get<double>(), b.h + kSlack)
                        << path << " \"" << e["text"] << "\" is too tall";
                }
            }
            EXPECT_GT(texts, 0) << "the screen shows no text: it did not come up";
            // Starting j after i compares each pair once and never a button with itself.
            for (std::size_t i = 0; i < buttons.size(); ++i) {
                for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                    EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                        << buttons[i].first << " covers " << buttons[j].first;
                }
            }
        }
    }
}

// The steps really bring up the screen they name: a test that looked at the wrong panel would pass empty.
TEST_F(LayoutSizes, TheStepsShowTheirPanel) {
    // The numbers are positions in kScreens, so a row inserted or moved there must be followed
    // here. Entry 4, for example, presses Claim in the tool window and must end at the result
    // window's Next. Reported paths have no leading slash, unlike those in the flags.
    const struct {
        const Screen* screen;
        const char* shown;
    } cases[] = {
        {&kScreens[1], "Canvas/SkinPanel/Back"}, {&kScreens[4], "Canvas/Result/Next"},
        {&kScreens[8], "Canvas/Rate/Later"},     {&kScreens[9], "Canvas/Pause/Resume"},
        {&kScreens[10], "Canvas/Settings/Done"}, {&kScreens[11], "Canvas/Settings/Rows/FrameCap/Value"},
        {&kScreens[12], "Canvas/Quit/Stay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen->name);
        const nlohmann::json section = report(*c.screen, "540x960");
        // Only the exact full path counts; finding the parent panel would not be enough.
        bool found = false;
        for (const nlohmann::json& e : section["elements"])
            found = found || e["path"].get<std::string>() == c.shown;
        EXPECT_TRUE(found) << c.shown << " is not on the screen";
    }
}

}  // namespace
