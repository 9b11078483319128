/*
 * Keeps one process-wide pointer to the haptics in use and gives out a silent object while it is
 * null, so callers need no null check.
 */
#include "platform/sdk/Haptics.h"

namespace ef {

namespace {

// No haptics installed: vibrations go nowhere.
class SilentHaptics final : public Haptics {
public:
    void vibrate(std::int32_t, float) override {}
};

Haptics*& installed() {
    static Haptics* haptics = nullptr;
    return haptics;
}

}  // namespace

Haptics& Haptics::current() {
    static SilentHaptics silent;
    return installed() ? *installed() : silent;
}

void Haptics::install(Haptics* haptics) {
    installed() = haptics;
}

}  // namespace ef
