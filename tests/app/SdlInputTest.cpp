// Window events to input: keys to move axes and "strike", mouse and touch to the pointer in pixels
// from the bottom left, F11 and Alt+Enter to the full-screen toggle; the interface's navigation keys and
// gamepad buttons; presses and releases between two states kept as edges.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>
#include <string>
#include <vector>

#include "app/desktop/SdlInput.h"
#include "platform/ui/NavigationInput.h"

namespace {

using edgefall::RunnerCommand;
using edgefall::SdlInput;
using edgefall::WindowSize;

// A window of 270x480 points drawn at 540x960 pixels (a high-density screen).
const WindowSize kWindow{270, 480};
// Twice the window on both axes, so a position left in window points, or scaled twice, misses the
// expected pixels.
const WindowSize kDrawable{540, 960};

// The event starts zeroed, so `key.repeat` is 0 and a key-down counts as a fresh press; tests of
// auto-repeat set it afterwards. The scancode stays unset too, so these tests reach the input by
// keycode alone.
SDL_Event key(SDL_Keycode code, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

TEST(SdlInput, KeysDriveTheMoveAxesAndStrike) {
    struct Case {
        // Pressed in this order, all before the state is read, then released in the same order.
        std::vector<SDL_Keycode> held;
        ef::Vec2 axes;
        bool strike;
    };
    // One over the square root of two: W and D together give (1, 1), whose length is about 1.414,
    // and dividing by it leaves 0.7071 on each axis.
    const float d = 0.70710677f;  // diagonals are no faster than straight lines
    // Letters and arrows are mixed so that both sets are covered. Left with Right sums to zero,
    // which has no direction to normalise: a NaN from dividing by its length would fail the
    // comparison.
    const Case cases[] = {
        {{}, {0.0f, 0.0f}, false},
        {{SDLK_w}, {0.0f, 1.0f}, false},
        {{SDLK_DOWN}, {0.0f, -1.0f}, false},
        {{SDLK_a}, {-1.0f, 0.0f}, false},
        {{SDLK_RIGHT}, {1.0f, 0.0f}, false},
        {{SDLK_w, SDLK_d}, {d, d}, false},
        {{SDLK_LEFT, SDLK_RIGHT}, {0.0f, 0.0f}, false},
        {{SDLK_SPACE, SDLK_s}, {0.0f, -1.0f}, true},
    };
    for (const Case& c : cases) {
        // A new input for each case, so that a key left down by one cannot leak into the next.
        SdlInput input;
        for (const SDL_Keycode k : c.held) input.handle(key(k, true), kWindow, kDrawable);
        const ef::InputState state = input.state(kDrawable);
        EXPECT_NEAR(state.moveAxes.x, c.axes.x, 1e-6f);
        EXPECT_NEAR(state.moveAxes.y, c.axes.y, 1e-6f);
        // `at` needs the entry to exist, so "strike" has to be listed as false even when nothing
        // has pressed it.
        EXPECT_EQ(state.buttons.at("strike"), c.strike);
        for (const SDL_Keycode k : c.held) input.handle(key(k, false), kWindow, kDrawable);
        EXPECT_EQ(input.state(kDrawable).moveAxes, ef::Vec2(0.0f)) << "released keys let go";
    }
}

TEST(SdlInput, MouseAndTouchAreThePointerInPixelsFromTheBottomLeft) {
    SdlInput input;
    // Scaled by 2, the point (10, 40) is pixel (20, 80) from the top left; counted from the
    // bottom, y is 960 - 80 = 880.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 40;  // window points from the top
    input.handle(down, kWindow, kDrawable);
    ef::InputState s = input.state(kDrawable);
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, ef::Vec2(20.0f, 880.0f));
    EXPECT_EQ(s.screenSize, ef::Vec2(540.0f, 960.0f));
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    input.handle(up, kWindow, kDrawable);
    EXPECT_FALSE(input.state(kDrawable).pointerHeld);

    // The first finger is the pointer; a second one is ignored until the first lifts.
    SDL_Event finger{};
    // SDL gives finger positions as fractions of the window, from the top left, so the point size
    // plays no part: x is 0.25 * 540 = 135, and y is 960 - 0.75 * 960 = 240.
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    input.handle(finger, kWindow, kDrawable);
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    // Far from the first finger (0.9 * 540 = 486), so the position check below fails if the
    // pointer follows the second one.
    other.tfinger.x = 0.9f;
    input.handle(other, kWindow, kDrawable);
    s = input.state(kDrawable);
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, ef::Vec2(135.0f, 240.0f));
    // The second finger is still down here: lifting the first releases the pointer and does not
    // hand it over.
    finger.type = SDL_FINGERUP;
    input.handle(finger, kWindow, kDrawable);
    EXPECT_FALSE(input.state(kDrawable).pointerHeld);
}

TEST(SdlInput, FullScreenToggles) {
    SdlInput input;
    EXPECT_EQ(input.handle(key(SDLK_F11, true), kWindow, kDrawable), RunnerCommand::ToggleFullscreen);
    // The modifier travels in the key event itself; the same key without Alt, next, must give no
    // command.
    EXPECT_EQ(input.handle(key(SDLK_RETURN, true, KMOD_LALT), kWindow, kDrawable),
              RunnerCommand::ToggleFullscreen);
    EXPECT_EQ(input.handle(key(SDLK_RETURN, true), kWindow, kDrawable), RunnerCommand::None);
    SDL_Event repeat = key(SDLK_F11, true);
    repeat.key.repeat = 1;
    EXPECT_EQ(input.handle(repeat, kWindow, kDrawable), RunnerCommand::None) << "holding F11 toggles once";
}

// The tests send these without first announcing a controller, so a button has to count on the
// strength of its own event.
SDL_Event padButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 3;
    e.cbutton.button = button;
    return e;
}

TEST(SdlInput, KeysAndPadButtonsWorkTheInterface) {
    namespace nav = ef::navigation;
    struct Case {
        std::vector<SDL_Event> events;  // in order, all before the state is taken
        // What went down since the last `takeState`, even if it is up again by now; `held` is what
        // is still down at that moment.
        std::set<std::string> tapped;
        std::set<std::string> held;  // of the navigation buttons and "strike"
    };
    // One event may feed two names (the pad's A button is both submit and "strike"), and a
    // modifier may change the name: Tab with Shift is previous, not next.
    const Case cases[] = {
        {{key(SDLK_RETURN, true), key(SDLK_RETURN, false)}, {nav::kSubmit}, {}},  // tapped within one frame
        {{key(SDLK_KP_ENTER, true)}, {nav::kSubmit}, {nav::kSubmit}},
        {{key(SDLK_ESCAPE, true), key(SDLK_ESCAPE, false)}, {nav::kBack}, {}},
        {{key(SDLK_AC_BACK, true)}, {nav::kBack}, {nav::kBack}},
        {{key(SDLK_TAB, true)}, {nav::kNext}, {nav::kNext}},
        {{key(SDLK_TAB, true, KMOD_LSHIFT), key(SDLK_TAB, false, KMOD_LSHIFT)}, {nav::kPrevious}, {}},
        {{key(SDLK_UP, true), key(SDLK_LEFT, true)}, {nav::kUp, nav::kLeft}, {nav::kUp, nav::kLeft}},
        {{key(SDLK_w, true)}, {}, {}},  // WASD only walk
        {{key(SDLK_SPACE, true), key(SDLK_SPACE, false)}, {"strike"}, {}},
        {{padButton(SDL_CONTROLLER_BUTTON_A, true)}, {nav::kSubmit, "strike"}, {nav::kSubmit, "strike"}},
        {{padButton(SDL_CONTROLLER_BUTTON_START, true), padButton(SDL_CONTROLLER_BUTTON_START, false)},
         {nav::kBack},
         {}},
        {{padButton(SDL_CONTROLLER_BUTTON_B, true)}, {nav::kBack}, {nav::kBack}},
        {{padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, {nav::kRight}, {nav::kRight}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));  // (some cases tap nothing: no name to show)
        SdlInput input;
        for (const SDL_Event& e : c.events) input.handle(e, kWindow, kDrawable);
        // `takeState` hands over the taps and forgets them, unlike `state`, which the other tests
        // use just to look. The second call below must report no taps even in the cases where the
        // key is still down.
        const ef::InputState state = input.takeState(kDrawable);
        EXPECT_EQ(state.tapped, c.tapped);
        // The map also lists buttons that are up, so only the true ones are gathered. Comparing
        // whole sets makes an unexpected extra button fail as well.
        std::set<std::string> held;
        for (const auto& [name, down] : state.buttons) {
            if (down) held.insert(name);
        }
        EXPECT_EQ(held, c.held);
        EXPECT_TRUE(input.takeState(kDrawable).tapped.empty()) << "edges go with the state that took them";
    }

    // Held, an arrow's auto-repeat steps the focus again; Enter's does not press again.
    SdlInput input;
    for (const SDL_Keycode k : {SDLK_DOWN, SDLK_RETURN}) input.handle(key(k, true), kWindow, kDrawable);
    // Drops the taps of the first presses. Without this, submit would still be in the set checked
    // at the end and the repeats could not be told apart from them.
    input.takeState(kDrawable);
    for (const SDL_Keycode k : {SDLK_DOWN, SDLK_RETURN}) {
        SDL_Event repeat = key(k, true);
        repeat.key.repeat = 1;
        input.handle(repeat, kWindow, kDrawable);
    }
    EXPECT_EQ(input.takeState(kDrawable).tapped, (std::set<std::string>{nav::kDown}));
}

TEST(SdlInput, TheDpadAloneIsTheMoveAxesAndAClickBetweenStatesIsKept) {
    SdlInput input;
    input.handle(padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), kWindow, kDrawable);
    EXPECT_EQ(input.state(kDrawable).moveAxes, ef::Vec2(-1.0f, 0.0f));
    input.handle(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), kWindow, kDrawable);
    // Left is still down, so this is the diagonal (-1, 1) brought to length 1, as with the keys.
    EXPECT_NEAR(input.state(kDrawable).moveAxes.y, 0.70710677f, 1e-6f);
    input.handle(padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), kWindow, kDrawable);
    input.handle(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false), kWindow, kDrawable);
    EXPECT_EQ(input.state(kDrawable).moveAxes, ef::Vec2(0.0f));

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    // Both events arrive before the state is taken, so the pointer ends up not held and the click
    // survives only as its two edges.
    input.handle(down, kWindow, kDrawable);
    input.handle(up, kWindow, kDrawable);
    const ef::InputState click = input.takeState(kDrawable);
    EXPECT_FALSE(click.pointerHeld);
    EXPECT_TRUE(click.pointerWentDown && click.pointerWentUp);
    const ef::InputState after = input.takeState(kDrawable);
    EXPECT_FALSE(after.pointerWentDown || after.pointerWentUp);
}

}  // namespace
