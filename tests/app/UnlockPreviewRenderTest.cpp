// The unlock panels as the desktop renderer draws them: once a reward level is won, the panel's picture
// shows what the unlock stage's camera sees (the preview character in its new skin, or the new tool), not
// an empty box of one colour.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Picture.h"
#include "tests/support/RewardLevel.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ShippedScenes.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

using UnlockPreviewRender = eftest::ShippedScenesTest;

// Distinct colours (5 bits a channel) in the picture's rectangle `area` (pixels, origin bottom-left).
std::size_t coloursIn(const eftest::Picture& picture, const ef::Rect& area) {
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
    const eftest::Screenshots shots(kWidth, kHeight);

    const struct {
        int environment;  // a reward environment
        const char* display;
    } cases[] = {{2, "/Canvas/SkinUnlock/SkinDisplay"}, {3, "/Canvas/ToolUnlock/ToolDisplay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        ASSERT_TRUE(eftest::winRewardLevel(world, c.environment, {kWidth, kHeight}));
        ef::Entity* display = world.findByPath(c.display);
        ASSERT_NE(display, nullptr);
        ASSERT_TRUE(display->activeInHierarchy()) << "the panel shows";

        ASSERT_EQ(shots.draw(world, "unlock"), "");
        const ef::Rect area = display->getComponent<ef::RectTransform>()->screenRect();
        EXPECT_GT(area.width, 100.0f);
        EXPECT_GE(coloursIn(shots.read("unlock"), area), 12u) << "a flat box, not the preview";
    }
}

}  // namespace
