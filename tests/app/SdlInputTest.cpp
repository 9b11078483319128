// Window events to input: keys to move axes and "strike", mouse and touch to the pointer in pixels
// from the bottom left, F11 and Alt+Enter to the full-screen toggle.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "app/desktop/SdlInput.h"

namespace {

using edgefall::RunnerCommand;
using edgefall::SdlInput;
using edgefall::WindowSize;

// A window of 270x480 points drawn at 540x960 pixels (a high-density screen).
const WindowSize kWindow{270, 480};
const WindowSize kDrawable{540, 960};

SDL_Event key(SDL_Keycode code, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    return e;
}

TEST(SdlInput, KeysDriveTheMoveAxesAndStrike) {
    struct Case {
        std::vector<SDL_Keycode> held;
        ef::Vec2 axes;
        bool strike;
    };
    const float d = 0.70710677f;  // diagonals are no faster than straight lines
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
        SdlInput input;
        for (const SDL_Keycode k : c.held) input.handle(key(k, true), kWindow, kDrawable);
        const ef::InputState state = input.state(kDrawable);
        EXPECT_NEAR(state.moveAxes.x, c.axes.x, 1e-6f);
        EXPECT_NEAR(state.moveAxes.y, c.axes.y, 1e-6f);
        EXPECT_EQ(state.buttons.at("strike"), c.strike);
        for (const SDL_Keycode k : c.held) input.handle(key(k, false), kWindow, kDrawable);
        EXPECT_EQ(input.state(kDrawable).moveAxes, ef::Vec2(0.0f)) << "released keys let go";
    }
}

TEST(SdlInput, MouseAndTouchAreThePointerInPixelsFromTheBottomLeft) {
    SdlInput input;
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
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    input.handle(finger, kWindow, kDrawable);
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.9f;
    input.handle(other, kWindow, kDrawable);
    s = input.state(kDrawable);
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.pointerPosition, ef::Vec2(135.0f, 240.0f));
    finger.type = SDL_FINGERUP;
    input.handle(finger, kWindow, kDrawable);
    EXPECT_FALSE(input.state(kDrawable).pointerHeld);
}

TEST(SdlInput, FullScreenToggles) {
    SdlInput input;
    EXPECT_EQ(input.handle(key(SDLK_F11, true), kWindow, kDrawable), RunnerCommand::ToggleFullscreen);
    EXPECT_EQ(input.handle(key(SDLK_RETURN, true, KMOD_LALT), kWindow, kDrawable), RunnerCommand::ToggleFullscreen);
    EXPECT_EQ(input.handle(key(SDLK_RETURN, true), kWindow, kDrawable), RunnerCommand::None);
    SDL_Event repeat = key(SDLK_F11, true);
    repeat.key.repeat = 1;
    EXPECT_EQ(input.handle(repeat, kWindow, kDrawable), RunnerCommand::None) << "holding F11 toggles once";
}

}  // namespace
