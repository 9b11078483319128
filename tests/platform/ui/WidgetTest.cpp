// Images, buttons and their bindings, and bindings called when an object is enabled.

#include <limits>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasList.h"
#include "platform/ui/EnableBindings.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

using eftest::CallRecorder;
using eftest::UiWorld;

TEST(Image, FillAmountIsStoredClampedToZeroToOne) {
    // NaN fails every ordered comparison, so a clamp built from plain comparisons could let it
    // through. It has to be stored as 0, while infinity clamps to 1 like other values that are too
    // large.
    const struct {
        float set;
        float stored;
    } cases[] = {
        {0.4f, 0.4f},
        {1.0f, 1.0f},
        {1.45f, 1.0f},
        {-0.5f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        ef::Image image;
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.stored);
    }
    // A value written straight into the field (as a scene file does) also reads clamped.
    ef::Image loaded;
    // Writing through the field's address bypasses setFillAmount, so the getter has to clamp as
    // well: 2.5 in the field reads as 1.
    const ef::FieldInfo* field = loaded.type().findField("fillAmount");
    ASSERT_NE(field, nullptr);
    *static_cast<float*>(field->address(loaded)) = 2.5f;
    EXPECT_EQ(loaded.fillAmount(), 1.0f);
}

// A button with four bindings, one for each kind of argument: none, a number, a string and an
// object. One press therefore adds four calls to the recorder, which is the count the pointer
// tests look for.
struct ButtonScene {
    UiWorld ui;
    CallRecorder* recorder = nullptr;
    ef::Button* button = nullptr;
    ef::Entity* skinButton = nullptr;

    ButtonScene() {
        recorder = &ui.world.createEntity("menu").addComponent<CallRecorder>();
        // The Select binding passes this entity and the recorder writes down its name, hence
        // "Select 3" in the expected calls.
        skinButton = &ui.world.createEntity("3");
        button = &ui.element("button", {0, 0}, {200, 100}).entity().addComponent<ef::Button>();
        button->onPress = {
            {recorder, "Ping", {}},
            {recorder, "Add", 7},
            {recorder, "Say", std::string("hello")},
            {recorder, "Select", ef::Ref<ef::Object>(skinButton)},
        };
    }
};

TEST(Button, PressCallsEveryBindingWithItsArgument) {
    ButtonScene s;
    EXPECT_TRUE(s.button->press());
    // The comparison covers the order too: bindings are called in the order in which they are
    // listed.
    EXPECT_EQ(s.recorder->calls, (std::vector<std::string>{"Ping", "Add 7", "Say hello", "Select 3"}));
}

TEST(Button, PressDoesNothingUnlessInteractableAndLive) {
    const struct {
        const char* what;
        void (*make)(ef::Button&);
    } cases[] = {
        {"not interactable", [](ef::Button& b) { b.interactable = false; }},
        {"disabled", [](ef::Button& b) { b.setEnabled(false); }},
        {"inactive", [](ef::Button& b) { b.entity().setActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene each time, since the change made by one case would keep the button dead in
        // the next.
        ButtonScene s;
        c.make(*s.button);
        EXPECT_FALSE(s.button->press());
        EXPECT_TRUE(s.recorder->calls.empty());
    }
}

TEST(EnableBindings, CallTheirOperationsEveryTimeTheirObjectIsEnabledAndNotBefore) {
    ef::World world;
    ef::Entity& target = world.createEntity("Target");
    auto& recorder = target.addComponent<CallRecorder>();
    ef::Entity& shown = world.createEntity("Shown");
    // Deactivated before the component is added. On an active object, adding the bindings could
    // already count as enabling them.
    shown.setActive(false);
    auto& bindings = shown.addComponent<ef::EnableBindings>();
    bindings.onEnabled = {{ef::Ref<ef::Component>(&recorder), "Ping", {}},
                          {ef::Ref<ef::Component>(&recorder), "Add", 2}};
    world.step();
    EXPECT_TRUE(recorder.calls.empty()) << "inactive: nothing yet";
    shown.setActive(true);
    // No step lies between activation and this check: the bindings are called from within
    // setActive.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Ping", "Add 2"}));
    shown.setActive(false);
    shown.setActive(true);
    EXPECT_EQ(recorder.calls.size(), 4u) << "again on every enable";
}

TEST(Button, BrokenBindingsAreSkippedWithAWarning) {
    ButtonScene s;
    ef::World& world = s.ui.world;
    CallRecorder& gone = world.createEntity("gone").addComponent<CallRecorder>();
    // Bindings 0 to 2 each fail in their own way: a destroyed target, an unknown operation and a
    // string where a number is needed. Binding 3 has a good target but a destroyed argument, and
    // binding 4 is sound, to show that the list is worked through to its end.
    s.button->onPress = {
        {&gone, "Ping", {}},
        {s.recorder, "Jump", {}},
        {s.recorder, "Add", std::string("seven")},
        {s.recorder, "Select", ef::Ref<ef::Object>(&gone.entity())},
        {s.recorder, "Add", 1},
    };
    // Destroyed after the bindings were set, so they hold references to something that existed
    // once. The step lets a frame pass before the press.
    world.destroy(gone.entity());
    world.step();

    ef::LogCapture log;
    // The press still counts as done although three of its bindings were skipped.
    EXPECT_TRUE(s.button->press());
    // A destroyed argument is no reason to skip: Select is called with null. Only a missing
    // target, a missing operation or an argument of the wrong type stops a call.
    EXPECT_EQ(s.recorder->calls, (std::vector<std::string>{"Select null", "Add 1"}));
    EXPECT_TRUE(log.contains("press binding 0 of 'button': the target component is missing"));
    EXPECT_TRUE(log.contains("press binding 1 of 'button': CallRecorder has no operation 'Jump'"));
    EXPECT_TRUE(log.contains("press binding 2 of 'button': the argument does not fit CallRecorder.Add"));
}

TEST(Button, PointerPressesWhenItComesUpOverTheSameButton) {
    ButtonScene s;  // the button covers pixels 170..370 × 430..530 of the 540 × 960 screen
    s.ui.click({270, 480});
    EXPECT_EQ(s.recorder->calls.size(), 4u);

    s.recorder->calls.clear();
    // The press starts on the button and ends at y = 700, above its top edge at 530. Where the
    // pointer comes up decides, so nothing is called.
    s.ui.pointer({270, 480}, true);
    s.ui.pointer({270, 700}, true);  // dragged off
    s.ui.pointer({270, 700}, false);
    EXPECT_TRUE(s.recorder->calls.empty());

    s.ui.click({100, 100});  // beside it
    EXPECT_TRUE(s.recorder->calls.empty());

    // The same click as at the start of the test, now on a button that is not interactable, so the
    // pointer route obeys the flag as press() does.
    s.button->interactable = false;
    s.ui.click({270, 480});
    EXPECT_TRUE(s.recorder->calls.empty());
}

TEST(CanvasList, HoldsTheLiveCanvasesInSortOrderThenHierarchyOrder) {
    UiWorld ui;  // its canvas is the first top-level entity
    ef::Entity& group = ui.world.createEntity("group");
    ef::Entity& later = ui.world.createEntity("later");
    // This entity is created after "later" but sits under "group", which comes before it at the
    // top level. Going by the hierarchy, its canvas is drawn first of the two.
    ef::Canvas& inGroup = ui.world.createEntity("inGroup", &group).addComponent<ef::Canvas>();
    ef::Canvas& atTop = later.addComponent<ef::Canvas>();
    ef::Canvas& overlay = ui.world.createEntity("overlay").addComponent<ef::Canvas>();
    overlay.sortOrder = 5;
    // The list is asked for again on each call, so every check sees the state at that moment.
    const auto order = [&] { return ui.world.module<ef::CanvasList>().inDrawOrder(); };
    // Ties go by place in the hierarchy, not by when the canvas joined.
    EXPECT_EQ(order(), (std::vector<ef::Canvas*>{ui.canvas, &inGroup, &atTop, &overlay}));

    // Two ways out of the list: an inactive parent takes the canvas below it along, and a canvas
    // can be disabled itself.
    group.setActive(false);
    atTop.setEnabled(false);
    EXPECT_EQ(order(), (std::vector<ef::Canvas*>{ui.canvas, &overlay}));
    group.setActive(true);
    ui.world.destroy(overlay.entity());
    ui.world.step();
    // Reactivating the group brings its canvas back to its old place. The other stays out, as it
    // is still disabled, and the overlay is destroyed.
    EXPECT_EQ(order(), (std::vector<ef::Canvas*>{ui.canvas, &inGroup}));
}

TEST(Button, AClickWithinOneFramePressesIt) {
    ButtonScene s;
    // Sets the two edges apart from the held state, which the fixture's pointer() does not do.
    // This allows frames in which the pointer went down and up between two samples.
    const auto frame = [&](ef::Vec2 at, bool held, bool wentDown, bool wentUp) {
        ef::InputState& next = s.ui.world.input().next();
        next.pointerPosition = at;
        next.pointerHeld = held;
        next.pointerWentDown = wentDown;
        next.pointerWentUp = wentUp;
        s.ui.world.step();
    };
    // The pointer is not held when the frame samples it, so the edges alone tell of the click.
    frame({270, 480}, false, true, true);  // down and up again between two frames
    EXPECT_EQ(s.recorder->calls.size(), 4u);
    s.ui.world.step();
    EXPECT_EQ(s.recorder->calls.size(), 4u) << "the edges belong to one frame";

    // Held over it, then up and down again within a frame: the first press ends over the button.
    s.recorder->calls.clear();
    frame({270, 480}, true, false, false);
    // Held before and after, with both edges in between: the pointer came up, which completes the
    // first press, and went down again, which begins a second one.
    frame({270, 480}, true, true, true);
    EXPECT_EQ(s.recorder->calls.size(), 4u);
    frame({100, 100}, false, false, false);  // the second press ends beside it
    EXPECT_EQ(s.recorder->calls.size(), 4u);
}

TEST(UiInput, TopMostElementTakesThePointer) {
    UiWorld ui;
    CallRecorder& recorder = ui.world.createEntity("menu").addComponent<CallRecorder>();
    // Covers pixels 170..370 x 380..580. The upper button covers 270..370 x 430..530, so x = 330
    // hits both and anything left of 270 misses the upper one.
    auto& lower = ui.element("lower", {0, 0}, {200, 200}).entity().addComponent<ef::Button>();
    lower.onPress = {{&recorder, "Say", std::string("lower")}};
    auto& upper = ui.element("upper", {50, 0}, {100, 100}).entity().addComponent<ef::Button>();
    upper.onPress = {{&recorder, "Say", std::string("upper")}};
    // An image on a child of the lower button catches the pointer for it.
    ui.element("label", {-75, 0}, {40, 40}, &lower.entity()).entity().addComponent<ef::Image>();

    ui.click({270 + 60, 480});  // both buttons: the later one lies on top
    ui.click({270 - 60, 480});  // only the lower one
    ui.click({270 - 75, 480});  // its child image
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Say upper", "Say lower", "Say lower"}));

    // A raycast image on top of both hides them; one that is not a raycast target does not.
    recorder.calls.clear();
    // The cover belongs to neither button. It takes the pointer as the topmost element, and the
    // search does not go on to the buttons beneath it.
    ef::Image& cover = ui.element("cover", {0, 0}, {540, 960}).entity().addComponent<ef::Image>();
    ui.click({270 + 60, 480});
    EXPECT_TRUE(recorder.calls.empty());
    cover.raycastTarget = false;
    ui.click({270 + 60, 480});
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Say upper"}));

    // A canvas with a higher sort order lies over the other, whatever the creation order.
    recorder.calls.clear();
    // The front canvas is created before the back one, so creation order alone would put the back
    // canvas on top. Their sort orders say the opposite and must win.
    ef::Canvas& front = ui.world.createEntity("front canvas").addComponent<ef::Canvas>();
    ef::Entity& back = ui.world.createEntity("back canvas");
    back.addComponent<ef::Canvas>().sortOrder = -1;
    front.sortOrder = 1;
    ef::RectTransform& popup = ui.element("popup", {0, 0}, {540, 960}, &front.entity());
    popup.entity().addComponent<ef::Button>().onPress = {{&recorder, "Say", std::string("popup")}};
    ui.element("under", {0, 0}, {540, 960}, &back).entity().addComponent<ef::Button>().onPress = {
        {&recorder, "Say", std::string("under")}};
    // The point lies over the upper button, the popup and the element under it. A single "Say
    // popup" shows that one press reaches one button.
    ui.click({270 + 60, 480});
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Say popup"}));
}

}  // namespace
