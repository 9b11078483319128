#include "platform/render/CameraShake.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace ef {

namespace {
constexpr float kTwoPi = 6.2831853f;
constexpr float kVerticalRatio = 1.37f;  // the up-down motion runs at this multiple of the sideways one
}  // namespace

void CameraShake::describe(TypeBuilder<CameraShake>& type) {
    type.name("CameraShake");
    type.field("shakeEnabled", &CameraShake::shakeEnabled);
    type.field("frequency", &CameraShake::frequency);
}

CameraShake* CameraShake::ofMainCamera(World& world) {
    Camera* camera = Camera::main(world);
    return camera ? camera->entity().getComponent<CameraShake>() : nullptr;
}

float CameraShake::remaining(double elapsed) const {
    if (seconds_ <= 0.0f || elapsed < 0.0 || elapsed >= seconds_) return 0.0f;
    return 1.0f - static_cast<float>(elapsed) / seconds_;
}

void CameraShake::shake(float amplitude, float seconds) {
    if (amplitude <= 0.0f || seconds <= 0.0f) return;
    const double now = world().clock().time();
    const float left = remaining(now - start_);
    // Keep a running shake that is stronger than the new one for the rest of its time.
    if (left * amplitude_ > amplitude && left * seconds_ >= seconds) return;
    start_ = now;
    amplitude_ = amplitude;
    seconds_ = seconds;
}

bool CameraShake::shaking() const {
    return remaining(world().clock().time() - start_) > 0.0f;
}

Vec3 CameraShake::offset() const {
    if (!shakeEnabled || !isActiveAndEnabled()) return Vec3(0.0f);
    const double elapsed = world().clock().time() - start_;
    const float left = remaining(elapsed);
    if (left <= 0.0f) return Vec3(0.0f);
    // Falls off with the square of the time left, so it ends softly; two incommensurate sines keep the
    // motion from reading as a plain back-and-forth.
    const float t = static_cast<float>(elapsed);
    const float size = amplitude_ * left * left;
    return Vec3(size * math::sin(kTwoPi * frequency * t + 0.3f),
                size * math::sin(kTwoPi * frequency * kVerticalRatio * t + 1.1f), 0.0f);
}

}  // namespace ef
