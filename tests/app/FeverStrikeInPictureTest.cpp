// A fever strike reads as one in the runner's screenshots of the shipped level: the bot plays the first
// level until a tenth of a second into its first fever strike, and the frame is drawn; then the same frame
// is drawn again on a copy of the data whose player throws no radial burst and shows no shock ring. What
// differs is a wide ring round the player in the burst's and the ring's warm colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "app/desktop/DesktopRun.h"
#include "platform/render/ShockRing.h"
#include "player/Player.h"
#include "tests/support/BotLevel.h"
#include "tests/support/FailureText.h"
#include "tests/support/Picture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLastFrame = 60 * 120;
constexpr int kIntoTheStrike = 6;  // frames: a tenth of a second
constexpr int kChanged = 24;       // a channel differing by more than this marks a changed pixel

// The player without its burst's sparks and with a ring that shows nothing.
void withoutBurstOrRing(Json& prefab) {
    for (Json& child : prefab["entity"]["children"]) {
        for (Json& component : child["components"]) {
            if (child["name"] == "FeverBurst" && component["type"] == "ParticleEmitter")
                component["fields"]["burstCount"] = 0;
            if (child["name"] == "ShockRing" && component["type"] == "ShockRing")
                component["fields"]["colour"] = Json::array({1.0, 1.0, 1.0, 0.0});
        }
    }
}

bool feverStrike(ef::World& world) {
    const ef::Entity* body = world.findByPath("/Player");
    const Player* player = body ? body->getComponent<Player>() : nullptr;
    return player && player->forceBool;
}

TEST(FeverStrikeInPicture, ARadialBurstAndAShockRingGoOutRoundThePlayer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    edgefall::RunOptions options;
    options.size = {kWidth, kHeight};
    const edgefall::ScreenshotWriter screenshot = edgefall::offscreenScreenshotWriter(options);
    const eftest::TempFolder scratch;
    const fs::path with = scratch.path() / "with.png", without = scratch.path() / "without.png";

    int frame = -1;
    {
        eftest::BotLevel level(eftest::kDataFolder, kWidth, kHeight);
        ASSERT_TRUE(level.loaded);
        while (!feverStrike(level.world) && level.frame < kLastFrame) level.step();
        ASSERT_TRUE(feverStrike(level.world)) << "the bot's level has no fever strike";
        for (int i = 0; i < kIntoTheStrike; ++i) level.step();
        frame = level.frame;
        ASSERT_EQ(eftest::failureOf(screenshot(level.world, with.string())), "");
    }
    {
        const fs::path data = scratch.path() / "data";
        eftest::copyDataEditing(data, {"prefabs/player.prefab.json"}, withoutBurstOrRing);
        eftest::BotLevel level(data, kWidth, kHeight);
        ASSERT_TRUE(level.loaded);
        while (level.frame < frame) level.step();
        ASSERT_EQ(eftest::failureOf(screenshot(level.world, without.string())), "");
    }

    const eftest::Picture a = eftest::readPicture(with), b = eftest::readPicture(without);
    int changed = 0, warm = 0, left = a.width, right = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* p = a.at(x, y);
            const unsigned char* q = b.at(x, y);
            if (std::abs(p[0] - q[0]) <= kChanged && std::abs(p[1] - q[1]) <= kChanged &&
                std::abs(p[2] - q[2]) <= kChanged)
                continue;
            ++changed;
            left = std::min(left, x);
            right = std::max(right, x);
            // Warmer than before: more red than blue gained, towards the ring's cream and the sparks' gold.
            if (p[0] - q[0] >= p[2] - q[2] && p[0] >= p[2]) ++warm;
        }
    }
    EXPECT_GE(changed, 2000) << "at frame " << frame;
    EXPECT_GE(right - left, kWidth / 3) << "a ring round the player, not a spot";
    EXPECT_GE(warm * 10, changed * 8) << warm << " of " << changed << " changed pixels turned warm";
}

}  // namespace
