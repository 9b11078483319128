// The desktop runner's screenshots, taken the way a player's machine would draw them (offscreen when
// there is no display): not blank, and showing the arena.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

namespace {

using Screenshot = eftest::Picture;

Screenshot take(const std::string& scene, const std::string& name) {
    static const eftest::TempFolder data;  // the run's progress goes here, never into the user's folder
    const std::filesystem::path file = data.path() / (name + ".png");
    std::filesystem::remove(file);
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE + "\" --scene " + scene +
                                " --data-dir \"" + data.path().string() + "\" --screenshot \"" +
                                file.string() + "\" --at 2 --seconds 2 --size 540x960";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return eftest::readPicture(file);
}

// Colours quantised to 5 bits a channel, so that noise does not count and shading does.
std::size_t distinctColours(const Screenshot& shot) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
        colours.insert(eftest::quantisedColour(&shot.rgb[i]));
    return colours.size();
}

struct SmokeCase {
    const char* name;  // of the instance, for CTest
    std::string scene;
    std::size_t minimumColours;  // after quantising; a blank or flat image has a handful
    // Whether a pixel has the colour of the scene's floor (null: the scene has none, like the menu).
    bool (*isFloor)(const unsigned char* rgb);
    int window = 40;  // half size of the square around the screen centre that is sampled, pixels
};

void PrintTo(const SmokeCase& c, std::ostream* out) {
    *out << "scene " << c.scene;
}

// The demo's floor, and the first level's meadow grass (the sky below the arena's edge is blue, the
// player and the enemies are warm).
bool greenFloor(const unsigned char* p) {
    return p[1] > p[0] + 30 && p[1] > p[2] + 30;
}

// One scene a case, so that CTest runs them side by side (render_smoke_demo, _menu, _level).
class RenderSmoke : public ::testing::TestWithParam<SmokeCase> {};

TEST_P(RenderSmoke, ScreenshotShowsTheArena) {
    const SmokeCase& c = GetParam();
    const Screenshot shot = take(c.scene, c.scene);
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_GE(distinctColours(shot), c.minimumColours) << "a blank or flat image";
    if (!c.isFloor) return;
    // Around the centre of the screen the camera looks at the floor.
    int floorPixels = 0, samples = 0;
    for (int y = shot.height / 2 - c.window; y <= shot.height / 2 + c.window; y += 8) {
        for (int x = shot.width / 2 - c.window; x <= shot.width / 2 + c.window; x += 8) {
            ++samples;
            floorPixels += c.isFloor(shot.at(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(floorPixels, samples / 2) << floorPixels << " of " << samples << " centre samples are floor";
}

// In the level the player stands at the centre: the sampled square is wider than the player.
INSTANTIATE_TEST_SUITE_P(Scenes, RenderSmoke,
                         ::testing::Values(SmokeCase{"demo", "demo", 100, greenFloor},
                                           SmokeCase{"menu", "0", 40, nullptr},
                                           SmokeCase{"level", "1", 150, greenFloor, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// A replay plays on the screen it was recorded on, so its picture has that screen's size whatever --size
// asks (a larger picture held the frame in one corner and was dark elsewhere).
TEST(RenderSmokeReplay, AHeadlessReplaysPictureIsTheScreenItWasRecordedOn) {
    const eftest::TempFolder scratch;
    const std::filesystem::path recording = scratch.path() / "menu.timeline";
    const std::filesystem::path file = scratch.path() / "replayed.png";
    const std::string game = std::string("\"") + EDGEFALL_EXECUTABLE + "\"";
    const std::string record = game + " --headless --scene 0 --seconds 1 --size 360x640 --data-dir \"" +
                               scratch.path().string() + "\" --record \"" + recording.string() + "\"";
    ASSERT_EQ(std::system(record.c_str()), 0) << record;
    const std::string replay = game + " --headless --replay \"" + recording.string() +
                               "\" --size 540x960 --screenshot \"" + file.string() + "\" --at 0.5";
    ASSERT_EQ(std::system(replay.c_str()), 0) << replay;
    const Screenshot shot = eftest::readPicture(file);
    EXPECT_EQ(shot.width, 360);
    EXPECT_EQ(shot.height, 640);
    EXPECT_GE(distinctColours(shot), 40u) << "a blank or flat image";
}

}  // namespace
