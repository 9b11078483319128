#pragma once
// A gamepad backend for tests: keeps every rumble it is asked for, and installs itself while it lives.

#include <cstdint>
#include <vector>

#include "platform/sdk/GamepadRumble.h"

namespace ef {

class RecordingGamepadRumble final : public GamepadRumble {
public:
    struct Request {
        std::int32_t milliseconds;
        float strength;  // 0..1
    };

    RecordingGamepadRumble() { GamepadRumble::install(this); }
    ~RecordingGamepadRumble() override { GamepadRumble::install(nullptr); }
    RecordingGamepadRumble(const RecordingGamepadRumble&) = delete;
    RecordingGamepadRumble& operator=(const RecordingGamepadRumble&) = delete;

    void rumble(std::int32_t milliseconds, float strength) override {
        requests.push_back({milliseconds, strength});
    }

    // Every rumble so far, oldest first.
    std::vector<Request> requests;
};

}  // namespace ef
