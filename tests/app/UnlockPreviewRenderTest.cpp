// The unlock panels as the desktop renderer draws them: once a reward level is won, the panel's picture
// shows what the unlock stage's camera sees (the preview character in its new skin, or the new tool), not
// an empty box of one colour.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/RunOptions.h"
#include "app/desktop/DesktopRun.h"
#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"
#include "tests/support/Picture.h"
#include "tests/support/ShippedScenes.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using UnlockPreviewRender = eftest::ShippedScenesTest;

// Distinct colours (5 bits a channel) in the screenshot's rectangle `area` (pixels, origin bottom-left).
std::size_t coloursIn(const std::string& png, const ef::Rect& area) {
    const eftest::Picture picture = eftest::readPicture(png);
    std::set<int> colours;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            colours.insert(eftest::quantisedColour(picture.at(x, picture.height - 1 - y)));
        }
    }
    return colours.size();
}

TEST_F(UnlockPreviewRender, EachUnlockPanelShowsItsPreview) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    edgefall::RunOptions options;
    options.size = {kWidth, kHeight};
    const edgefall::ScreenshotWriter screenshot = edgefall::offscreenScreenshotWriter(options);

    const struct {
        int environment;  // a reward environment
        const char* display;
    } cases[] = {{2, "/Canvas/SkinUnlock/SkinDisplay"}, {3, "/Canvas/ToolUnlock/ToolDisplay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        ef::PrefStore& store = world.module<ef::PrefStore>();
        store.setInt(prefkeys::LevelNumber, c.environment);
        store.setInt(prefkeys::EnvironmentNumber, c.environment);
        world.input().next().screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        ASSERT_TRUE(world.loadSceneNow("1"));
        world.step();
        GamePlay& play = *GamePlay::Instance(world);
        // The player reaches the finish; two seconds later the unlock panel shows.
        const ef::Vec3 finish = play.Environments.at(static_cast<std::size_t>(c.environment))
                                    ->findChild("Finish")
                                    ->transform()
                                    .position();
        play.player->transform().setPosition({finish.x, 0.0f, finish.z - 0.8f});
        world.stepSeconds(2.5f);
        ef::Entity* display = world.findByPath(c.display);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(display->activeInHierarchy()) << "the panel shows";

        const eftest::TempFolder scratch;
        const std::string file = (scratch.path() / "unlock.png").string();
        ASSERT_EQ(eftest::failureOf(screenshot(world, file)), "");
        const ef::Rect area = display->getComponent<ef::RectTransform>()->screenRect();
        EXPECT_GT(area.width, 100.0f);
        EXPECT_GE(coloursIn(file, area), 12u) << "a flat box, not the preview";
    }
}

}  // namespace
