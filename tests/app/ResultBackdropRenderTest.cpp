// The result window after an unlock, as the desktop renderer draws it: the unlock step has disabled the
// main camera and hidden the arena, so no camera draws the screen, yet around the window's card the
// screen shows the environment's theme (its sky and its accents), not an empty screen of one colour.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Picture.h"
#include "tests/support/RewardLevel.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ShippedScenes.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using ResultBackdropRender = eftest::ShippedScenesTest;

// The share of the picture's pixels outside `card` (pixels, origin bottom-left) taken by its most common
// colour (5 bits a channel), 0..1.
double largestFlatShareOutside(const eftest::Picture& picture, const ef::Rect& card) {
    std::map<int, long> counts;
    long outside = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (card.contains({static_cast<float>(x), static_cast<float>(picture.height - 1 - y)})) continue;
            ++counts[eftest::quantisedColour(picture.at(x, y))];
            ++outside;
        }
    }
    long largest = 0;
    for (const auto& [colour, count] : counts) largest = std::max(largest, count);
    return outside > 0 ? static_cast<double>(largest) / static_cast<double>(outside) : 1.0;
}

TEST_F(ResultBackdropRender, AfterAClaimedUnlockTheResultWindowStandsOnTheEnvironmentsTheme) {
    const eftest::Screenshots shots(kWidth, kHeight);

    const struct {
        int environment;    // a reward environment, from a fresh store
        const char* claim;  // the unlock panel's button
    } cases[] = {{2, "/Canvas/SkinUnlock/Claim"}, {3, "/Canvas/ToolUnlock/Claim"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claim);
        ASSERT_TRUE(eftest::winRewardLevel(world, c.environment, {kWidth, kHeight}));
        // The unlock panel shows; the player claims.
        ef::Entity* claim = world.findByPath(c.claim);
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(claim->activeInHierarchy()) << "the unlock panel shows";
        ASSERT_TRUE(claim->getComponent<ef::Button>()->press());
        world.stepSeconds(1.0f);
        ef::Entity* card = world.findByPath("/Canvas/Result/Card");
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->activeInHierarchy()) << "the result window shows";
        EXPECT_EQ(ef::Camera::main(world), nullptr) << "the unlock step left the main camera off";

        ASSERT_EQ(shots.draw(world, "result"), "");
        const double flat = largestFlatShareOutside(shots.read("result"),
                                                    card->getComponent<ef::RectTransform>()->screenRect());
        EXPECT_LE(flat, 0.5) << "one flat colour over " << flat * 100 << "% of the screen around the card";
    }
}

}  // namespace
