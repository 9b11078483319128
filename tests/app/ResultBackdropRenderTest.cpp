// The result window after an unlock, as the desktop renderer draws it: the unlock step has disabled the
// main camera and hidden the arena, so no camera draws the screen, yet around the window's card the
// screen shows the environment's theme (its sky and its accents), not an empty screen of one colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/RunOptions.h"
#include "app/desktop/DesktopRun.h"
#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"
#include "tests/support/Picture.h"
#include "tests/support/ShippedScenes.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using ResultBackdropRender = eftest::ShippedScenesTest;

// The share of the screenshot's pixels outside `card` (pixels, origin bottom-left) taken by its most
// common colour (5 bits a channel), 0..1.
double largestFlatShareOutside(const std::string& png, const ef::Rect& card) {
    const eftest::Picture picture = eftest::readPicture(png);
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
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    edgefall::RunOptions options;
    options.size = {kWidth, kHeight};
    const edgefall::ScreenshotWriter screenshot = edgefall::offscreenScreenshotWriter(options);

    const struct {
        int environment;    // a reward environment, from a fresh store
        const char* claim;  // the unlock panel's button
    } cases[] = {{2, "/Canvas/SkinUnlock/Claim"}, {3, "/Canvas/ToolUnlock/Claim"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claim);
        ef::PrefStore& store = world.module<ef::PrefStore>();
        store.setInt(prefkeys::LevelNumber, c.environment);
        store.setInt(prefkeys::EnvironmentNumber, c.environment);
        world.input().next().screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        ASSERT_TRUE(world.loadSceneNow("1"));
        world.step();
        GamePlay& play = *GamePlay::Instance(world);
        // The player reaches the finish; two seconds later the unlock panel shows; the player claims.
        const ef::Vec3 finish = play.Environments.at(static_cast<std::size_t>(c.environment))
                                    ->findChild("Finish")
                                    ->transform()
                                    .position();
        play.player->transform().setPosition({finish.x, 0.0f, finish.z - 0.8f});
        world.stepSeconds(2.5f);
        ef::Entity* claim = world.findByPath(c.claim);
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(claim->activeInHierarchy()) << "the unlock panel shows";
        ASSERT_TRUE(claim->getComponent<ef::Button>()->press());
        world.stepSeconds(1.0f);
        ef::Entity* card = world.findByPath("/Canvas/Result/Card");
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->activeInHierarchy()) << "the result window shows";
        EXPECT_EQ(ef::Camera::main(world), nullptr) << "the unlock step left the main camera off";

        const eftest::TempFolder scratch;
        const std::string file = (scratch.path() / "result.png").string();
        ASSERT_EQ(eftest::failureOf(screenshot(world, file)), "");
        const double flat =
            largestFlatShareOutside(file, card->getComponent<ef::RectTransform>()->screenRect());
        EXPECT_LE(flat, 0.5) << "one flat colour over " << flat * 100 << "% of the screen around the card";
    }
}

}  // namespace
