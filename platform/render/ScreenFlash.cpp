/*
 * Stores only the time a flash began; opacity() works out the fade from the world clock on each
 * call, so nothing has to be updated per frame.
 */
#include "platform/render/ScreenFlash.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace ef {

void ScreenFlash::describe(TypeBuilder<ScreenFlash>& type) {
    type.name("ScreenFlash");
    type.field("colour", &ScreenFlash::colour);
    type.field("peakOpacity", &ScreenFlash::peakOpacity);
    type.field("seconds", &ScreenFlash::seconds);
    type.operation("Flash", &ScreenFlash::Flash);
}

ScreenFlash* ScreenFlash::ofMainCamera(World& world) {
    Camera* camera = Camera::main(world);
    return camera ? camera->entity().getComponent<ScreenFlash>() : nullptr;
}

void ScreenFlash::Flash() {
    // Calling this during a flash restarts it at full strength.
    start_ = world().clock().time();
    started_ = true;
}

float ScreenFlash::opacity() const {
    if (!started_ || seconds <= 0.0f || !isActiveAndEnabled()) return 0.0f;
    const float elapsed = static_cast<float>(world().clock().time() - start_);
    if (elapsed < 0.0f || elapsed >= seconds) return 0.0f;
    // Linear fade: with peakOpacity 0.3 and seconds 0.1, an elapsed time of 0.025 gives 0.3 * 0.75
    // = 0.225.
    return std::clamp(peakOpacity, 0.0f, 1.0f) * (1.0f - elapsed / seconds);
}

}  // namespace ef
