#pragma once
// Camera: a perspective view of the world from its entity's pose, looking along the entity's forward (+z),
// with y up (left-handed). Its pixel rectangle is a part of the screen (the whole screen by default) given
// in viewport units and scaled by the screen size of the world's input.
//
// Coordinates: viewport points run 0..1 across the camera's rectangle (origin bottom-left) with z the
// distance in front of the camera along its forward, metres; screen points are pixels from the screen's
// bottom-left corner with the same z.

#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Plane.h"
#include "platform/render/Rect.h"

namespace ef {

class Texture;
class World;

class Camera : public ComponentOf<Camera> {
public:
    static void describe(TypeBuilder<Camera>& type);

    // The tag that marks the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";
    // The main camera: the first live (enabled, on an active entity) camera whose entity carries the tag
    // "MainCamera", in the order cameras became live; null when there is none.
    static Camera* main(World& world);

    float fieldOfView = 60.0f;                       // vertical, degrees
    float nearClip = 0.1f;                           // metres in front of the camera
    float farClip = 500.0f;                          // metres
    Rect viewportRect{0.0f, 0.0f, 1.0f, 1.0f};       // the part of the screen drawn into, viewport units
    float depth = 0.0f;                              // cameras are drawn in increasing depth
    Vec4 backgroundColour{0.2f, 0.3f, 0.45f, 1.0f};  // what the rectangle is cleared to, components 0..1
    std::shared_ptr<Texture> targetTexture;          // a render target to draw into; null: the screen

    // The drawn rectangle in pixels (origin bottom-left) of the screen, or of the target texture.
    Rect pixelRect() const;
    // Width over height of the pixel rectangle (1 when it is empty).
    float aspect() const;

    // World to camera space: the inverse of the entity's position and rotation (scale ignored).
    Mat4 viewMatrix() const;
    // Camera space to clip space (depth −1..1 between the near and far planes).
    Mat4 projectionMatrix() const;

    // A point behind the camera projects through the camera's position (its x and y come out mirrored)
    // with a negative z; a point on the camera's plane is treated as a hair in front of it.
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;

    // The six planes of the view volume in world space, normals pointing inwards: left, right, bottom, top,
    // near, far.
    std::array<Plane, 6> frustumPlanes() const;
    // Whether `box` is at least partly inside (or touches) the volume bounded by `planes`.
    static bool testBoxAgainstPlanes(const std::array<Plane, 6>& planes, const Bounds& box);
    bool testBoxAgainstFrustum(const Bounds& box) const { return testBoxAgainstPlanes(frustumPlanes(), box); }

    // Live cameras register with the render scene.
    void onEnable() override;
    void onDisable() override;
};

}  // namespace ef
