#pragma once
// SceneLight: the sun of a scene (a directional light) and the soft fill around it: sky light from above,
// bounced light from below, blended by how much a surface faces up. The most recently live light is the
// one used; without one the renderer keeps a neutral daylight.

#include "platform/core/Component.h"

namespace ef {

// The light of a scene that has no SceneLight: a neutral daylight.
inline constexpr Vec4 kDaylightSun{0.75f, 0.72f, 0.66f, 1.0f};
inline constexpr Vec4 kDaylightSky{0.45f, 0.48f, 0.56f, 1.0f};
inline constexpr Vec4 kDaylightGround{0.36f, 0.37f, 0.40f, 1.0f};
inline constexpr Vec3 kDaylightDirection{-0.35f, -1.0f, 0.45f};

class SceneLight : public ComponentOf<SceneLight> {
public:
    static void describe(TypeBuilder<SceneLight>& type);

    Vec4 colour = kDaylightSun;            // the sun on a surface facing it, components 0..1 (rgb)
    Vec4 skyAmbient = kDaylightSky;        // fill on surfaces facing up
    Vec4 groundAmbient = kDaylightGround;  // fill on surfaces facing down
    Vec3 direction = kDaylightDirection;   // the way the light travels, world space (any length)

    // Unit vector from a surface towards the sun; straight up when `direction` is zero.
    Vec3 towardsLight() const { return towards(direction); }
    // The same for any direction of travel.
    static Vec3 towards(Vec3 travel);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ef
