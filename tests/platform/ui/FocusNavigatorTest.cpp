// Keyboard and gamepad focus: reading order, arrows, submit, what the focus can reach, the ring, and the
// back actions.

#include <gtest/gtest.h>

#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusRule.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationInput.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using eftest::CallRecorder;
using eftest::UiWorld;
namespace nav = ef::navigation;

// Buttons "a b c" in a row at the top, "d" under "b", "e" at the bottom; each says its name.
struct FocusScene {
    UiWorld ui;
    CallRecorder* recorder = &ui.world.createEntity("recorder").addComponent<CallRecorder>();
    ef::FocusNavigator& navigator = ui.world.module<ef::FocusNavigator>();

    FocusScene() {
        button("d", {0, 100});
        button("a", {-150, 300});
        button("c", {150, 300});
        button("b", {0, 300});
        button("e", {0, -300});
    }

    ef::Button& button(const std::string& name, ef::Vec2 at, ef::Entity* parent = nullptr) {
        auto& b = ui.element(name, at, {100, 60}, parent).entity().addComponent<ef::Button>();
        b.onPress = {{recorder, "Say", name}};
        return b;
    }
    // One frame in which `name` was tapped.
    void tap(const char* name) {
        ui.world.input().next().tapped.insert(name);
        ui.world.step();
    }
    std::string focusedName() const {
        const ef::Button* b = navigator.focused();
        return b ? b->entity().name() : "";
    }
    std::vector<std::string> reachable() const {
        std::vector<std::string> names;
        for (ef::Button* b : navigator.reachableButtons()) names.push_back(b->entity().name());
        return names;
    }
};

TEST(FocusNavigator, KeysWalkTheButtonsInReadingOrderAndByDirection) {
    FocusScene s;
    EXPECT_EQ(s.reachable(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    s.ui.world.step();
    EXPECT_EQ(s.focusedName(), "") << "no focus until a key is used";

    s.tap(nav::kSubmit);
    EXPECT_EQ(s.focusedName(), "a") << "the first key brings the focus without pressing anything";
    EXPECT_TRUE(s.recorder->calls.empty());

    const struct {
        const char* key;
        const char* then;
    } steps[] = {
        {nav::kNext, "b"}, {nav::kNext, "c"}, {nav::kNext, "d"},  {nav::kPrevious, "c"},
        {nav::kLeft, "b"}, {nav::kDown, "d"}, {nav::kDown, "e"},  {nav::kDown, "e"},  // nothing further down
        {nav::kUp, "d"},   {nav::kUp, "b"},   {nav::kRight, "c"}, {nav::kNext, "d"},
        {nav::kNext, "e"}, {nav::kNext, "a"},  // round to the first
    };
    for (const auto& step : steps) {
        s.tap(step.key);
        EXPECT_EQ(s.focusedName(), step.then) << step.key;
    }
    s.tap(nav::kSubmit);
    EXPECT_EQ(s.recorder->calls, (std::vector<std::string>{"Say a"}));
}

TEST(FocusNavigator, OutsideTheBeamTheSidewaysOffsetWeighsDoubleTheDistanceAlong) {
    // Below "top" nothing lies in its column. "wide" is nearer along (100) but far to the side (200);
    // "deep" is farther along (280) but nearer the column (100). Along + 2 x aside: 500 against 480, so
    // the key goes to "deep"; with the offset weighed less, "wide" would win.
    UiWorld ui;
    ef::FocusNavigator& navigator = ui.world.module<ef::FocusNavigator>();
    for (const auto& [name, at] : {std::pair{"top", ef::Vec2(0, 300)}, std::pair{"wide", ef::Vec2(200, 200)},
                                   std::pair{"deep", ef::Vec2(100, 20)}})
        ui.element(name, at, {100, 60}).entity().addComponent<ef::Button>();
    const auto tap = [&](const char* key) {
        ui.world.input().next().tapped.insert(key);
        ui.world.step();
    };
    tap(nav::kSubmit);
    ASSERT_EQ(navigator.focused()->entity().name(), "top");
    tap(nav::kDown);
    EXPECT_EQ(navigator.focused()->entity().name(), "deep");
}

TEST(FocusNavigator, TheFocusReachesWhatAPointerCouldPress) {
    FocusScene s;
    s.ui.world.findByName("e")->getComponent<ef::Button>()->interactable = false;
    s.ui.world.findByName("c")->addComponent<ef::FocusRule>().takesFocus = false;
    s.ui.element("off", {0, 900}, {100, 60}).entity().addComponent<ef::Button>();  // above the screen
    EXPECT_EQ(s.reachable(), (std::vector<std::string>{"a", "b", "d"}));

    // A panel over them: a backdrop that catches the pointer, with buttons of its own; one goes first.
    ef::RectTransform& panel = s.ui.element("panel", {0, 0}, {540, 960});
    panel.entity().addComponent<ef::Image>();
    s.button("yes", {-100, 0}, &panel.entity());
    s.button("no", {100, 0}, &panel.entity()).entity().addComponent<ef::FocusRule>().focusedFirst = true;
    EXPECT_EQ(s.reachable(), (std::vector<std::string>{"yes", "no"}));
    s.tap(nav::kDown);
    EXPECT_EQ(s.focusedName(), "no");

    // The panel goes: the keys are in use, so the screen under it gets the focus at once.
    panel.entity().setActive(false);
    s.ui.world.step();
    EXPECT_EQ(s.focusedName(), "a");

    // A pointer press puts the focus away until the next key.
    s.ui.click({10, 10});
    EXPECT_EQ(s.focusedName(), "");
    EXPECT_FALSE(s.navigator.usingKeys());
    s.ui.world.step();
    EXPECT_EQ(s.focusedName(), "");
}

TEST(FocusNavigator, TheRingFramesTheFocusedButtonWhileKeysAreInUse) {
    FocusScene s;
    ef::RectTransform& frame = s.ui.element("ring", {0, 0}, {10, 10});
    ef::FocusRing& ring = frame.entity().addComponent<ef::FocusRing>();
    ring.padding = 5.0f;
    ef::Entity& edge = s.ui.world.createEntity("edge", &frame.entity());
    s.ui.world.step();
    EXPECT_FALSE(edge.activeSelf()) << "hidden until there is a focus to show";

    s.tap(nav::kNext);  // focus on "a": 100 x 60 at (-150, 300) from the centre of 540 x 960
    EXPECT_TRUE(edge.activeSelf());
    eftest::expectRectNear(frame.screenRect(), ef::Rect{270 - 150 - 55, 480 + 300 - 35, 110, 70});
    s.tap(nav::kRight);
    eftest::expectRectNear(frame.screenRect(), ef::Rect{270 - 55, 480 + 300 - 35, 110, 70});
    s.ui.click({10, 10});
    EXPECT_FALSE(edge.activeSelf());
}

TEST(BackAction, TheLastEnabledAnswersAlsoWhilePaused) {
    UiWorld ui;
    CallRecorder& recorder = ui.world.createEntity("recorder").addComponent<CallRecorder>();
    const auto panel = [&](const std::string& name) -> ef::Entity& {
        ef::Entity& e = ui.world.createEntity(name);
        e.addComponent<ef::BackAction>().onBack = {{&recorder, "Say", name}};
        return e;
    };
    const auto back = [&] {
        ui.world.input().next().tapped.insert(nav::kBack);
        ui.world.step();
    };
    ef::Entity& home = panel("home");
    ef::Entity& dialog = panel("dialog");
    back();
    dialog.setActive(false);
    back();
    dialog.setActive(true);
    ui.world.setPausedByGame(true);
    back();
    home.setActive(false);
    dialog.setActive(false);
    back();  // nothing is up: nothing answers
    home.setActive(true);
    back();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Say dialog", "Say home", "Say dialog", "Say home"}));
}

}  // namespace
