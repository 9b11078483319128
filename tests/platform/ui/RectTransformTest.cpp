// Canvas scaling, element rectangles on the screen, re-parenting that keeps the screen place, and viewport
// points placed on the canvas.

#include <gtest/gtest.h>

#include "platform/ui/SafeArea.h"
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

struct FitCase {
    const char* what;
    ef::Vec2 screen;
    ef::ScreenInsets insets;
    float factor;
    ef::Rect safe;  // canvas units
};

// A 1080 x 1920 reference as large as it fits in the safe area, whatever the screen's shape.
TEST(Canvas, FittingTheReferenceIntoTheSafeAreaMatchesItsNarrowerSide) {
    const FitCase cases[] = {
        {"the reference's own shape", {540, 960}, {}, 0.5f, {-540, -960, 1080, 1920}},
        {"a 20:9 phone matches its width", {1080, 2400}, {}, 1.0f, {-540, -1200, 1080, 2400}},
        {"a 4:3 tablet matches its height", {1536, 2048}, {}, 2048.0f / 1920.0f, {-720, -960, 1440, 1920}},
        {"landscape matches the height", {2560, 1080}, {}, 0.5625f, {-2275.56f, -960, 4551.11f, 1920}},
        {"a notch and a home bar: only the safe part counts",
         {1080, 2400},
         {0, 120, 0, 80},
         1.0f,
         {-540, -1120, 1080, 2200}},
        {"a landscape notch shrinks the width, the height still decides",
         {2560, 1080},
         {100, 0, 100, 40},
         1040.0f / 1920.0f,
         {-2178.46f, -923.08f, 4356.92f, 1920}},
        {"a tall notch on a short screen: the height decides",
         {1080, 1920},
         {0, 384, 0, 0},
         0.8f,
         {-675, -1200, 1350, 1920}},
        {"negative insets count as none",
         {1080, 2400},
         {-50, -50, -50, -50},
         1.0f,
         {-540, -1200, 1080, 2400}},
        {"insets wider than the screen are ignored on that axis",
         {1080, 2400},
         {600, 100, 600, 0},
         1.0f,
         {-540, -1200, 1080, 2300}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        UiWorld ui(c.screen, {1080, 1920});
        ui.canvas->scaleMode = ef::CanvasScaleMode::FitInSafeArea;
        ui.world.input().next().safeArea = c.insets;
        ui.world.step();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.factor, 1e-5f);
        expectRectNear(ui.canvas->safeRect(), c.safe, 0.02f);
    }
}

// A panel over the whole screen keeps its own rectangle (its backdrop dims everything), while what stands
// on it is laid out against the safe part; without a SafeArea the corners are the screen's.
TEST(SafeArea, ChildrenLayOutInsideTheSafeAreaWhileThePanelCoversTheScreen) {
    UiWorld ui({1080, 2400}, {1080, 2400});
    ui.world.input().next().safeArea = {30, 120, 10, 80};
    ui.world.step();
    for (const bool safe : {true, false}) {
        SCOPED_TRACE(safe ? "with a safe area" : "without");
        ef::RectTransform& panel = ui.element(safe ? "safe" : "plain", {0, 0}, {0, 0});
        panel.anchorMin = {0, 0};
        panel.anchorMax = {1, 1};
        if (safe) panel.entity().addComponent<ef::SafeArea>();
        ef::RectTransform& back = ui.element("back", {0, 0}, {100, 100}, &panel.entity(), {0, 1});
        back.pivot = {0, 1};
        ef::RectTransform& bar = ui.element("bar", {0, 0}, {0, 50}, &panel.entity(), {0, 0});
        bar.anchorMax = {1, 0};
        bar.pivot = {0.5f, 0};
        // Sized before anything has been placed: the panel's place is brought up to date first.
        EXPECT_EQ(bar.size(), ef::Vec2(safe ? 1040 : 1080, 50));
        expectRectNear(panel.screenRect(), {0, 0, 1080, 2400});
        if (safe) {
            expectRectNear(back.screenRect(), {30, 2400 - 120 - 100, 100, 100});
            expectRectNear(bar.screenRect(), {30, 80, 1080 - 40, 50});
        } else {
            expectRectNear(back.screenRect(), {0, 2300, 100, 100});
            expectRectNear(bar.screenRect(), {0, 0, 1080, 50});
        }
    }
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
