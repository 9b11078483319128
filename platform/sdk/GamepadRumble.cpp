/*
 * Keeps one process-wide backend pointer and falls back to a silent object while it is null.
 */
#include "platform/sdk/GamepadRumble.h"

namespace ef {

namespace {

// No gamepad backend: rumbles go nowhere.
class SilentGamepadRumble final : public GamepadRumble {
public:
    void rumble(std::int32_t, float) override {}
};

// A function-local static, so it is ready even if another file's static initialiser installs a
// backend.
GamepadRumble*& installed() {
    static GamepadRumble* rumble = nullptr;
    return rumble;
}

}  // namespace

GamepadRumble& GamepadRumble::current() {
    static SilentGamepadRumble silent;
    return installed() ? *installed() : silent;
}

void GamepadRumble::install(GamepadRumble* rumble) {
    installed() = rumble;
}

}  // namespace ef
