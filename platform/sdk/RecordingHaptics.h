#pragma once
// Haptics for tests: keeps every vibration it is asked for, and is the world's haptics while it lives.

#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/HapticsDevice.h"

namespace ef {

class RecordingHaptics final : public Haptics {
public:
    struct Request {
        std::int32_t milliseconds;
        float strength;  // 0..1
    };

    explicit RecordingHaptics(World& world) : device_(world.module<HapticsDevice>()) {
        device_.install(this);
    }
    ~RecordingHaptics() override { device_.install(nullptr); }
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    void vibrate(std::int32_t milliseconds, float strength) override {
        requests.push_back({milliseconds, strength});
    }

    // Every vibration so far, oldest first.
    std::vector<Request> requests;

private:
    HapticsDevice& device_;  // the world outlives this test double
};

}  // namespace ef
