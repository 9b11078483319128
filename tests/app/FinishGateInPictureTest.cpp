// The finish reads as a goal in the runner's screenshots of the shipped level: the bot plays the first
// level to its finish, and the frame the finish camera takes half a second later is drawn; then the same
// frame is drawn again on a copy of the data whose finishes have no gate (only the box the player touches,
// undrawn). What differs is the gate: a wide arch in the theme's first accent over a black-and-white
// chequered banner and line.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "match/GamePlay.h"
#include "state/MatchState.h"
#include "tests/support/BotLevel.h"
#include "tests/support/FailureText.h"
#include "tests/support/Picture.h"
#include "tests/support/Screenshots.h"
#include "tools/themes/ThemeTable.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLastFrame = 60 * 120;
constexpr int kAfterTheFinish = 30;  // frames: the camera has moved to the finish and the gate is framed
constexpr int kChanged = 24;         // a channel differing by more than this marks a changed pixel

void withoutGates(Json& scene) {
    for (Json& root : scene["entities"]) {
        if (root.value("name", "") != "Environments") continue;
        for (Json& environment : root["children"]) {
            for (Json& child : environment["children"]) {
                if (child.value("name", "") == "Finish") child.erase("children");
            }
        }
    }
}

bool finished(ef::World& world) {
    const MatchRecord* match = MatchState::recordIn(world);
    return match && match->gameState == GameState::end;
}

TEST(FinishGateInPicture, TheFinishCameraFramesAnArchOverAChequeredBanner) {
    const eftest::Screenshots shots(kWidth, kHeight);
    const ef::Result<themes::ThemeTable> themes = themes::loadThemes(eftest::kDataFolder);
    ASSERT_EQ(eftest::failureOf(themes), "");
    const themes::Colour accent = themes.value().forEnvironment(0).accents.at(0);

    int frame = -1;
    {
        eftest::BotLevel level(eftest::kDataFolder, kWidth, kHeight);
        ASSERT_TRUE(level.loaded);
        ASSERT_TRUE(level.playUntil(finished, kLastFrame)) << "the bot never reached the end";
        level.playTo(level.frame + kAfterTheFinish);
        frame = level.frame;
        ASSERT_EQ(shots.draw(level.world, "with"), "");
    }
    ASSERT_EQ(eftest::drawEditedReplay(shots, "without", 0, frame, {"scenes/1.scene.json"}, withoutGates),
              "");

    int changed = 0, inAccent = 0, dark = 0, light = 0, left = kWidth, right = 0;
    eftest::forEachChangedPixel(
        shots.read("with"), shots.read("without"), kChanged,
        [&](int x, int /*y*/, const unsigned char* p, const unsigned char* /*q*/) {
            ++changed;
            left = std::min(left, x);
            right = std::max(right, x);
            // The accent as lit: the same proportions between its channels, at some brightness.
            const float r = p[0] / 255.0f, g = p[1] / 255.0f, bl = p[2] / 255.0f;
            const float scale = std::max({r, g, bl}) / std::max({accent.r, accent.g, accent.b});
            if (std::abs(r - accent.r * scale) < 0.12f && std::abs(g - accent.g * scale) < 0.12f &&
                std::abs(bl - accent.b * scale) < 0.12f)
                ++inAccent;
            if (p[0] < 70 && p[1] < 70 && p[2] < 80) ++dark;
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++light;
        });
    EXPECT_GE(changed, 10000) << "at frame " << frame;
    EXPECT_GE(right - left, kWidth * 2 / 3) << "a gate across the picture";
    EXPECT_GE(inAccent, 3000) << "the arch in the theme's accent";
    EXPECT_GE(dark, 1500) << "the chequers' dark squares";
    EXPECT_GE(light, 1500) << "and their light ones";
}

}  // namespace
