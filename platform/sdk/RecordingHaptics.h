#pragma once
// Haptics for tests: keeps every vibration it is asked for, and installs itself while it lives.

#include <cstdint>
#include <vector>

#include "platform/sdk/Haptics.h"

namespace ef {

class RecordingHaptics final : public Haptics {
public:
    struct Request {
        std::int32_t milliseconds;
        float strength;  // 0..1
    };

    RecordingHaptics() { Haptics::install(this); }
    ~RecordingHaptics() override { Haptics::install(nullptr); }
    RecordingHaptics(const RecordingHaptics&) = delete;
    RecordingHaptics& operator=(const RecordingHaptics&) = delete;

    void vibrate(std::int32_t milliseconds, float strength) override {
        requests.push_back({milliseconds, strength});
    }

    // Every vibration so far, oldest first.
    std::vector<Request> requests;
};

}  // namespace ef
