// Canvas scaling, element rectangles on the screen, re-parenting that keeps the screen place, and viewport
// points placed on the canvas.

#include <gtest/gtest.h>

#include "tests/platform/ui/UiFixture.h"

namespace {

using eftest::expectRectNear;
using eftest::UiWorld;

struct ScaleCase {
    ef::Vec2 screen;
    ef::Vec2 reference;
    float match;
    float factor;
};

TEST(Canvas, ScaleFactorMatchesWidthHeightOrABlend) {
    const ScaleCase cases[] = {
        {{1080, 1920}, {540, 960}, 0.0f, 2.0f},    {{1080, 1920}, {540, 960}, 1.0f, 2.0f},
        {{1080, 960}, {540, 960}, 0.0f, 2.0f},      // twice as wide: width rules
        {{1080, 960}, {540, 960}, 1.0f, 1.0f},      // height rules
        {{1080, 960}, {540, 960}, 0.5f, 1.41421f},  // halfway, geometrically: sqrt(2 · 1)
        {{540, 960}, {0, 0}, 0.0f, 1.0f},           // no reference: unscaled
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        UiWorld ui(c.screen, c.reference);
        ui.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.factor, 1e-4f);
    }
    UiWorld constant({1080, 1920});
    constant.canvas->scaleMode = ef::CanvasScaleMode::ConstantPixelSize;
    constant.canvas->constantScale = 3.0f;
    EXPECT_FLOAT_EQ(constant.canvas->scaleFactor(), 3.0f);
    expectRectNear(constant.canvas->rect(), {-180, -320, 360, 640});
}

TEST(RectTransform, ScreenRectangleFromAnchorsPivotAndSize) {
    UiWorld ui({1080, 1920});  // scale 2: the canvas is 540 × 960 units
    // Anchored at the top-right corner, pivot at its own top-right, 20 units in from both edges.
    ef::RectTransform& badge = ui.element("badge", {-20, -20}, {100, 50}, nullptr, {1, 1});
    badge.pivot = {1, 1};
    expectRectNear(badge.screenRect(), {1080 - 40 - 200, 1920 - 40 - 100, 200, 100});

    // Stretched across the bottom of the screen with 10 units of margin on each side, 80 units high.
    ef::RectTransform& bar = ui.element("bar", {0, 40}, {-20, 80});
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    EXPECT_EQ(bar.size(), ef::Vec2(520, 80));
    expectRectNear(bar.screenRect(), {20, 0, 1040, 160});

    // A child is laid out inside its parent, and the parent's scale applies to it.
    bar.entity().transform().setLocalScale({0.5f, 0.5f, 1});
    ef::RectTransform& fill = ui.element("fill", {0, 0}, {0, 0}, &bar.entity());
    fill.anchorMin = {0, 0};
    fill.anchorMax = {0.5f, 1};
    expectRectNear(fill.screenRect(), {540 - 260, 80 - 40, 260, 80});

    // The layout is re-read when the screen changes.
    ui.world.input().next().screenSize = {540, 960};
    ui.world.step();
    expectRectNear(badge.screenRect(), {540 - 20 - 100, 960 - 20 - 50, 100, 50});
}

TEST(RectTransform, ReparentingKeepsThePlaceOnTheScreen) {
    UiWorld ui({1080, 1920});
    ef::RectTransform& panel = ui.element("panel", {-100, 200}, {300, 200});
    ef::RectTransform& icon = ui.element("icon", {0, 0}, {60, 60}, nullptr, {1, 1});
    icon.pivot = {1, 1};
    icon.entity().transform().setLocalScale({1.5f, 1.5f, 1});
    icon.entity().transform().setLocalEulerAngles({0, 0, 90});
    // Stretched over half the panel's width, so its size depends on the parent's.
    ef::RectTransform& coin = ui.element("coin", {30, -40}, {-40, 20}, &panel.entity(), {0.25f, 0.75f});
    coin.anchorMax = {0.75f, 0.75f};
    coin.pivot = {0, 0.5f};
    EXPECT_EQ(coin.size(), ef::Vec2(110, 20));

    const auto before = coin.screenCorners();
    coin.setParent(&icon.entity());
    EXPECT_EQ(coin.entity().parent(), &icon.entity());
    const auto after = coin.screenCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-2f) << "corner " << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-2f) << "corner " << i;
    }
    // The layout is now relative to the icon: tweening the anchored position to 0 lands on its anchor.
    coin.anchorMin = coin.anchorMax = coin.pivot = {0.5f, 0.5f};
    coin.anchoredPosition = {0, 0};
    const ef::Vec3 centre = (coin.screenCorners()[0] + coin.screenCorners()[2]) * 0.5f;
    const ef::Rect iconRect = icon.screenRect();
    EXPECT_NEAR(centre.x, iconRect.center().x, 1e-2f);
    EXPECT_NEAR(centre.y, iconRect.center().y, 1e-2f);

    // Without keeping the place, the layout values stay as they are.
    coin.anchoredPosition = {7, 8};
    coin.setParent(&panel.entity(), false);
    EXPECT_EQ(coin.anchoredPosition, ef::Vec2(7, 8));
    EXPECT_EQ(coin.entity().parent(), &panel.entity());
}

TEST(RectTransform, ViewportPointBecomesACanvasPosition) {
    UiWorld ui({1080, 1920});
    EXPECT_EQ(ui.canvas->viewportToCanvasPoint({0.25f, 0.75f}), ef::Vec2(-135, 240));

    // Anchoring at a viewport point and reading the local position gives the same canvas position; making
    // that the anchored position with centred anchors keeps the element there.
    ef::RectTransform& flyer = ui.element("flyer", {0, 0}, {50, 50});
    flyer.anchorMin = flyer.anchorMax = {0.25f, 0.75f};
    const ef::Vec3 local = flyer.localPosition();
    EXPECT_NEAR(local.x, -135.0f, 1e-4f);
    EXPECT_NEAR(local.y, 240.0f, 1e-4f);
    flyer.anchoredPosition = ef::Vec2(local);
    flyer.anchorMin = flyer.anchorMax = {0.5f, 0.5f};
    expectRectNear(flyer.screenRect(), {270 - 50, 1440 - 50, 100, 100});
}

}  // namespace
