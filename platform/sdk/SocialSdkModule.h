#pragma once
// Drives the process-wide social SDK from a world's frames: at the end of every frame the SDK completes
// pending work and runs its callbacks on the main thread. Whoever starts the SDK makes sure the module
// exists (world.module<SocialSdkModule>()).

#include "platform/core/Module.h"

namespace ef {

class SocialSdkModule final : public Module {
public:
    using Module::Module;
    // Calls SocialSdk::shared().onFrameEnd().
    void onFrameEnd() override;
};

}  // namespace ef
