#pragma once
// CameraShake: a short shake of the picture, on a camera's entity. It moves only what is drawn: the
// camera's transform, its view matrix and every projection the game reads stay where the game put them,
// and the renderer adds offset() to the eye in camera space. A new shake replaces one that would end
// sooner or move less.
//
// `shakeEnabled` is the player's switch: false keeps the picture still whatever asks for a shake.

#include "platform/core/Component.h"

namespace ef {

class World;

class CameraShake : public ComponentOf<CameraShake> {
public:
    static void describe(TypeBuilder<CameraShake>& type);

    // The shake of the main camera, or null when it has none.
    static CameraShake* ofMainCamera(World& world);

    bool shakeEnabled = true;  // false: no shake is ever shown
    float frequency = 17.0f;   // oscillations per second of the sideways motion

    // Shakes by up to `amplitude` metres, fading to nothing over `seconds`, from now.
    void shake(float amplitude, float seconds);
    // The offset to draw with now, in camera space (x right, y up), metres; zero when still.
    Vec3 offset() const;
    // Whether a shake is still running now.
    bool shaking() const;

private:
    double start_ = 0.0;
    float amplitude_ = 0.0f;
    float seconds_ = 0.0f;
    // The fraction of the shake left at `elapsed` seconds, 0 once it has ended.
    float remaining(double elapsed) const;
};

}  // namespace ef
