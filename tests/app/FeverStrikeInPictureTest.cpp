// A fever strike reads as one in the runner's screenshots of the shipped level: the bot plays the first
// level until a tenth of a second into its first fever strike, and the frame is drawn; then the same frame
// is drawn again on a copy of the data whose player throws no radial burst and shows no shock ring. What
// differs is a wide ring round the player in the burst's and the ring's warm colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/ShockRing.h"
#include "player/Player.h"
#include "tests/support/BotLevel.h"
#include "tests/support/Picture.h"
#include "tests/support/Screenshots.h"

namespace {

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
    const eftest::Screenshots shots(kWidth, kHeight);
    int frame = -1;
    {
        eftest::BotLevel level(eftest::kDataFolder, kWidth, kHeight);
        ASSERT_TRUE(level.loaded);
        ASSERT_TRUE(level.playUntil(feverStrike, kLastFrame)) << "the bot's level has no fever strike";
        level.playTo(level.frame + kIntoTheStrike);
        frame = level.frame;
        ASSERT_EQ(shots.draw(level.world, "with"), "");
    }
    ASSERT_EQ(eftest::drawEditedReplay(shots, "without", 0, frame, {"prefabs/player.prefab.json"},
                                       withoutBurstOrRing),
              "");

    int changed = 0, warm = 0, left = kWidth, right = 0;
    eftest::forEachChangedPixel(shots.read("with"), shots.read("without"), kChanged,
                                [&](int x, int /*y*/, const unsigned char* p, const unsigned char* q) {
                                    ++changed;
                                    left = std::min(left, x);
                                    right = std::max(right, x);
                                    // Warmer than before: more red than blue gained, towards the ring's cream
                                    // and the sparks' gold.
                                    if (p[0] - q[0] >= p[2] - q[2] && p[0] >= p[2]) ++warm;
                                });
    EXPECT_GE(changed, 2000) << "at frame " << frame;
    EXPECT_GE(right - left, kWidth / 3) << "a ring round the player, not a spot";
    EXPECT_GE(warm * 10, changed * 8) << warm << " of " << changed << " changed pixels turned warm";
}

}  // namespace
