// The floating joystick: axes from drags, the dead zone, press and release bindings, keyboard axes.

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using eftest::CallRecorder;
using eftest::UiWorld;

// A joystick over the lower half of the screen, handle range 100 units, dead zone 0.1.
struct StickScene {
    UiWorld ui;
    CallRecorder* player = nullptr;
    ef::Joystick* stick = nullptr;

    // The area's anchors span the full width and the lower half of the canvas with a zero size, so
    // it covers exactly that half on any screen. The reference resolution stays at 540 x 960, so
    // passing a larger screen changes the canvas scale: 1080 x 1920 gives scale 2.
    explicit StickScene(ef::Vec2 screen = {540, 960}) : ui(screen) {
        player = &ui.world.createEntity("player").addComponent<CallRecorder>();
        ef::RectTransform& area = ui.element("stick", {0, 0}, {0, 0});
        area.anchorMin = {0, 0};
        area.anchorMax = {1, 0.5f};
        stick = &area.entity().addComponent<ef::Joystick>();
        stick->onPress = {{player, "Say", std::string("down")}};
        stick->onRelease = {{player, "Say", std::string("up")}};
    }

    // Presses at `from` and drags to `to` (screen pixels), one frame each.
    void drag(ef::Vec2 from, ef::Vec2 to) {
        // The first frame fixes where the stick is pressed, the second supplies the deflection
        // from there. The pointer is still held afterwards, so a test that needs the release has
        // to send it itself.
        ui.pointer(from, true);
        ui.pointer(to, true);
    }
};

struct DragCase {
    const char* what;
    ef::Vec2 screen;
    ef::Vec2 drag;  // pixels from the press point
    ef::Vec2 axes;
};

// Expected axes are the drag divided by the range in pixels, with lengths above 1 brought back to
// 1. {120, 50} is 130 long, so x is 120/130 = 0.923077. {5, 5} is 0.0707 of the range, below the
// dead zone of 0.1, and reads zero. A push of 0.11 reads 0.11: the dead zone cuts off small values
// without rescaling the rest.
const DragCase kDrags[] = {
    {"half right", {540, 960}, {50, 0}, {0.5f, 0}},
    {"full down", {540, 960}, {0, -100}, {0, -1}},
    {"diagonal within range", {540, 960}, {-30, 40}, {-0.3f, 0.4f}},
    {"beyond the range keeps the direction", {540, 960}, {300, 400}, {0.6f, 0.8f}},
    // Between one and two ranges off the axes, scaling back to the circle and clamping each axis differ.
    {"1.3 ranges off the axes: back to the circle", {540, 960}, {120, 50}, {0.923077f, 0.384615f}},
    {"1.7 ranges on the diagonal", {540, 960}, {-120, -120}, {-0.707107f, -0.707107f}},
    {"far to one side", {540, 960}, {500, 100}, {0.980581f, 0.196116f}},
    {"inside the dead zone", {540, 960}, {5, 5}, {0, 0}},
    {"just past the dead zone", {540, 960}, {0, 11}, {0, 0.11f}},
    {"range scales with the canvas", {1080, 1920}, {100, 0}, {0.5f, 0}},
};

TEST(Joystick, AxesFromDrags) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, because a drag leaves the pointer held and would otherwise
        // carry its press point into the next case.
        StickScene s(c.screen);
        // The centre of the stick's area as a share of the screen, so the press hits it at any
        // resolution: (270, 240) on 540 x 960.
        const ef::Vec2 press = c.screen * ef::Vec2(0.5f, 0.25f);
        s.drag(press, press + c.drag);
        ASSERT_TRUE(s.stick->isHeld());
        EXPECT_NEAR(s.stick->horizontal(), c.axes.x, 1e-5f);
        EXPECT_NEAR(s.stick->vertical(), c.axes.y, 1e-5f);
    }
}

TEST(Joystick, PressAnywhereInItsAreaAndReleaseCallTheBindings) {
    StickScene s;
    s.drag({40, 40}, {140, 40});  // far from the area's centre: the stick floats to the press point
    EXPECT_FLOAT_EQ(s.stick->horizontal(), 1.0f);
    EXPECT_EQ(s.player->calls, (std::vector<std::string>{"Say down"}));

    // Released at full deflection, so the zero axes below come from the release and not from the
    // pointer's position.
    s.ui.pointer({140, 40}, false);
    EXPECT_FALSE(s.stick->isHeld());
    EXPECT_EQ(s.stick->axes(), ef::Vec2(0.0f));
    EXPECT_EQ(s.player->calls, (std::vector<std::string>{"Say down", "Say up"}));

    s.player->calls.clear();
    // The screen's y runs upwards and the area ends at 480, so a press at 800 misses it. The drag
    // is as long as the one above, which leaves the press point as the difference.
    s.drag({270, 800}, {370, 800});  // the upper half is outside its area
    EXPECT_FALSE(s.stick->isHeld());
    EXPECT_EQ(s.stick->horizontal(), 0.0f);
    EXPECT_TRUE(s.player->calls.empty());
}

TEST(Joystick, DisablingAHeldStickReleasesIt) {
    StickScene s;
    s.drag({270, 200}, {270, 300});
    // No frame is stepped before the checks: disabling must let go of the stick and call the
    // release binding at once.
    s.stick->setEnabled(false);
    EXPECT_FALSE(s.stick->isHeld());
    EXPECT_EQ(s.player->calls, (std::vector<std::string>{"Say down", "Say up"}));
    // The real release arrives after the stick has already let go. It must not call "Say up" a
    // second time, so the count stays at 2.
    s.ui.pointer({270, 300}, false);
    EXPECT_EQ(s.player->calls.size(), 2u);
}

TEST(Joystick, MoveAxesDriveItWhileNoPointerHoldsIt) {
    StickScene s;
    // Move axes pass through the same dead zone and circle as drags: {1, 1} has length 1.414 and
    // becomes 0.707 on each axis, and -3 is cut to -1.
    const struct {
        ef::Vec2 moveAxes;
        ef::Vec2 axes;
    } cases[] = {
        {{1, 0}, {1, 0}},
        {{0.05f, 0}, {0, 0}},
        {{1, 1}, {0.707107f, 0.707107f}},
        {{-3, 0}, {-1, 0}},
    };
    for (const auto& c : cases) {
        // Input is written into the next state and takes effect with the following step, so the
        // order of these two lines matters.
        s.ui.world.input().next().moveAxes = c.moveAxes;
        s.ui.world.step();
        EXPECT_NEAR(s.stick->horizontal(), c.axes.x, 1e-5f);
        EXPECT_NEAR(s.stick->vertical(), c.axes.y, 1e-5f);
    }
    // The pointer takes over while it holds the stick; the keyboard does not press or release it.
    s.drag({270, 200}, {220, 200});
    // 50 pixels left of a 100-pixel range. The last case's move axes of -3 would read -1, so -0.5
    // shows that the drag decides.
    EXPECT_NEAR(s.stick->horizontal(), -0.5f, 1e-5f);
    EXPECT_EQ(s.player->calls, (std::vector<std::string>{"Say down"}));
    // Turned off before the release, so that the zero below tests the letting go and the move axes
    // cannot drive the stick again.
    s.stick->readsMoveAxes = false;
    s.ui.pointer({220, 200}, false);
    EXPECT_EQ(s.stick->axes(), ef::Vec2(0.0f));
}

TEST(Joystick, VisualsFollowThePressAndTheDeflection) {
    StickScene s;
    // The handle is a child of the background with centred anchors, so its anchored position is
    // its offset from the background's centre.
    ef::RectTransform& background = s.ui.element("background", {0, 0}, {200, 200}, &s.stick->entity());
    ef::RectTransform& handle = s.ui.element("handle", {0, 0}, {80, 80}, &background.entity());
    s.stick->background = &background;
    s.stick->handle = &handle;

    // The drag is (30, -40), 50 pixels long and within the range, so the handle follows it without
    // being held back. At canvas scale 1 pixels and units are the same.
    s.drag({100, 150}, {130, 110});
    const ef::Rect bg = background.screenRect();
    EXPECT_NEAR(bg.center().x, 100.0f, 1e-3f);
    EXPECT_NEAR(bg.center().y, 150.0f, 1e-3f);
    EXPECT_NEAR(handle.anchoredPosition.x, 30.0f, 1e-4f);
    EXPECT_NEAR(handle.anchoredPosition.y, -40.0f, 1e-4f);
    s.ui.pointer({130, 110}, false);
    EXPECT_EQ(handle.anchoredPosition, ef::Vec2(0.0f));
}

TEST(Joystick, AFloatingStickShowsOnlyWhileHeldAtItsSizeAndFadesAfter) {
    StickScene s;
    ef::RectTransform& background = s.ui.element("background", {0, 0}, {200, 200}, &s.stick->entity());
    ef::RectTransform& handle = s.ui.element("handle", {0, 0}, {80, 80}, &background.entity());
    ef::Image& base = background.entity().addComponent<ef::Image>();
    base.colour.w = 0.5f;
    ef::Image& knob = handle.entity().addComponent<ef::Image>();
    s.stick->background = &background;
    s.stick->handle = &handle;
    s.stick->floating = true;
    s.stick->fadeSeconds = 0.2f;
    s.stick->size = 1.5f;
    s.ui.world.step();
    EXPECT_EQ(base.colour.w, 0.0f) << "hidden until pressed";
    EXPECT_EQ(knob.colour.w, 0.0f);

    s.drag({100, 150}, {175, 150});  // 75 pixels of a 150-pixel range at size 1.5
    EXPECT_NEAR(s.stick->horizontal(), 0.5f, 1e-5f);
    EXPECT_EQ(base.colour.w, 0.5f) << "shown at the scene's own opacity";
    EXPECT_EQ(knob.colour.w, 1.0f);
    eftest::expectRectNear(background.screenRect(), ef::Rect{100 - 150, 150 - 150, 300, 300});
    EXPECT_NEAR(handle.anchoredPosition.x, 75.0f, 1e-4f);

    s.ui.pointer({175, 150}, false);
    s.ui.world.stepSeconds(0.1f);
    EXPECT_NEAR(knob.colour.w, 0.5f, 0.1f) << "fading";
    s.ui.world.stepSeconds(0.15f);
    EXPECT_EQ(knob.colour.w, 0.0f);
    EXPECT_EQ(base.colour.w, 0.0f);

    // Switched off while held (a panel comes over the level): released and gone at once, not left on show.
    s.drag({100, 150}, {175, 150});
    s.stick->setEnabled(false);
    EXPECT_FALSE(s.stick->isHeld());
    EXPECT_EQ(base.colour.w, 0.0f);
    EXPECT_EQ(knob.colour.w, 0.0f);
    s.ui.pointer({100, 150}, true);
    EXPECT_FALSE(s.stick->isHeld()) << "a switched-off stick takes no press";
}

TEST(Joystick, ASidewaysPushCanReadAMinimalForwardAxis) {
    StickScene s;
    s.stick->minimumVertical = 0.001f;
    // The minimum comes in after the dead zone: 0.05 is first cut to zero and then counts as rest.
    // It does not replace a vertical push that is already there, such as -1 or 0.8.
    const struct {
        ef::Vec2 moveAxes;
        ef::Vec2 axes;
    } cases[] = {
        {{1, 0}, {1, 0.001f}}, {{-1, 0}, {-1, 0.001f}},      {{0, 0}, {0, 0}},  // at rest it stays at rest
        {{0.05f, 0}, {0, 0}},                                                   // inside the dead zone too
        {{0, -1}, {0, -1}},    {{0.6f, 0.8f}, {0.6f, 0.8f}},                    // any other push is as it was
    };
    for (const auto& c : cases) {
        s.ui.world.input().next().moveAxes = c.moveAxes;
        s.ui.world.step();
        EXPECT_NEAR(s.stick->horizontal(), c.axes.x, 1e-6f);
        // Compared exactly, unlike the horizontal axis: the minimum has to arrive as 0.001f
        // itself.
        EXPECT_EQ(s.stick->vertical(), c.axes.y);
    }
    s.drag({270, 200}, {370, 200});  // a drag straight to the side
    EXPECT_EQ(s.stick->axes(), ef::Vec2(1.0f, 0.001f));
}

}  // namespace
