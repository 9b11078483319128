#pragma once
// The haptics one world vibrates (world.module<ef::HapticsDevice>()): what the runner installed for its
// platform, or nothing — until a runner installs some, and in headless runs, a vibration goes nowhere. A
// module of the world, so that two worlds in one process never share a device. Main thread only.

#include <cstdint>

#include "platform/core/Module.h"
#include "platform/core/ModuleOrder.h"
#include "platform/sdk/Haptics.h"

namespace ef {

class HapticsDevice final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Haptics;
    using Module::Module;

    // Installs what vibrate() reaches; null installs nothing. Not owned: whoever installs haptics takes
    // them out again (install(nullptr)) before they go.
    void install(Haptics* haptics) { installed_ = haptics; }

    void vibrate(std::int32_t milliseconds, float strength) {
        if (installed_) installed_->vibrate(milliseconds, strength);
    }

private:
    Haptics* installed_ = nullptr;
};

}  // namespace ef
