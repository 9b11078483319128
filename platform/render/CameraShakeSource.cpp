/*
 * On every enable, passes its amplitude and seconds to the main camera's shake, and does nothing
 * when that lookup gives null.
 */
#include "platform/render/CameraShakeSource.h"

#include "platform/render/CameraShake.h"

namespace ef {

void CameraShakeSource::describe(TypeBuilder<CameraShakeSource>& type) {
    type.name("CameraShakeSource");
    type.field("amplitude", &CameraShakeSource::amplitude);
    type.field("seconds", &CameraShakeSource::seconds);
}

void CameraShakeSource::onEnable() {
    if (CameraShake* shake = CameraShake::ofMainCamera(world())) shake->shake(amplitude, seconds);
}

}  // namespace ef
