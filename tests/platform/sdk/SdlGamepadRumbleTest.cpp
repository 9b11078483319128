// Gamepad rumble through SDL against a virtual game controller: nothing without a controller, the
// requested strength on both motors once one is plugged in, and nothing again after it is unplugged.

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backends/sdl/SdlGamepadRumble.h"

namespace {

std::vector<std::pair<Uint16, Uint16>> motorSpeeds;

int recordRumble(void*, Uint16 low, Uint16 high) {
    motorSpeeds.emplace_back(low, high);
    return 0;
}

int attachVirtualController() {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.Rumble = recordRumble;
    return SDL_JoystickAttachVirtualEx(&desc);
}

TEST(SdlGamepadRumble, RumblesAConnectedControllerAndNothingWithout) {
    ef::SdlGamepadRumble rumble;
    ASSERT_TRUE(rumble.isAvailable()) << SDL_GetError();
    motorSpeeds.clear();

    rumble.vibrate(30, 1.0f);  // no controller yet
    EXPECT_TRUE(motorSpeeds.empty());

    const int device = attachVirtualController();
    ASSERT_GE(device, 0) << SDL_GetError();
    rumble.vibrate(30, 160.0f / 255.0f);
    ASSERT_FALSE(motorSpeeds.empty());
    EXPECT_EQ(motorSpeeds.front(), (std::pair<Uint16, Uint16>{41120, 41120}));  // 160 × 257

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    motorSpeeds.clear();
    rumble.vibrate(50, 1.0f);
    EXPECT_TRUE(motorSpeeds.empty());
}

}  // namespace
