/*
 * Turns a camera's pose and lens fields into view and projection matrices, and uses those to
 * project points and to cull boxes. Nothing is cached: each call recomputes from the current
 * fields and transform, so a caller testing many boxes does better to take frustumPlanes() once
 * and pass it to testBoxAgainstPlanes(). The pixel rectangle feeds the aspect ratio and so the
 * projection, which ties world-to-viewport results to the target's size. Enabling and disabling
 * maintain the render scene's camera list, which main() searches.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Texture.h"

namespace ef {

namespace {

// A left-handed perspective projection onto clip depths -1..1 (near..far), glm's perspectiveLH_NO with
// the engine's tangent: the picture, and the screen places the interface takes from it, are then the same
// on every platform.
Mat4 perspective(float verticalRadians, float aspect, float nearClip, float farClip) {
    const float tanHalf = math::tan(verticalRadians / 2.0f);
    Mat4 m(0.0f);
    m[0][0] = 1.0f / (aspect * tanHalf);
    m[1][1] = 1.0f / tanHalf;
    // With the 1 in m[2][3], clip w equals view z. At z = near, the depth terms give -near, and
    // dividing by w gives -1; at z = far they give far, hence +1. The two clip distances must
    // differ, or this divides by zero.
    m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    m[2][3] = 1.0f;
    m[3][2] = -(2.0f * farClip * nearClip) / (farClip - nearClip);
    return m;
}

}  // namespace

void Camera::describe(TypeBuilder<Camera>& type) {
    type.name("Camera");
    type.field("fieldOfView", &Camera::fieldOfView);
    type.field("nearClip", &Camera::nearClip);
    type.field("farClip", &Camera::farClip);
    type.field("viewportRect", &Camera::viewportRect);
    type.field("depth", &Camera::depth);
    type.field("backgroundColour", &Camera::backgroundColour);
    type.field("targetTexture", &Camera::targetTexture);
}

Camera* Camera::main(World& world) {
    RenderScene* scene = world.findModule<RenderScene>();
    if (!scene) return nullptr;
    for (const Ref<Camera>& ref : scene->cameras()) {
        Camera* camera = ref.get();
        if (camera && camera->isActiveAndEnabled() && camera->entity().hasTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

Rect Camera::pixelRect() const {
    // A target texture replaces the screen size entirely. On a 1920x1080 target, a viewport with x
    // 0.5 and width 0.5 starts at pixel 960 and is 960 wide.
    const Vec2 screen = targetTexture ? Vec2(static_cast<float>(targetTexture->width()),
                                             static_cast<float>(targetTexture->height()))
                                      : world().input().screenSize();
    return Rect{viewportRect.x * screen.x, viewportRect.y * screen.y, viewportRect.width * screen.x,
                viewportRect.height * screen.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // The fallback keeps the division by aspect in the projection finite while the rectangle is
    // empty.
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = entity().transform();
    const Mat4 pose = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    return perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
}

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix() * view;
    // In this projection clip w is the depth in front of the camera.
    if (std::abs(clip.w) < 1e-7f) clip.w = 1e-7f;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to 0..1, so a point straight ahead lands at (0.5, 0.5). The z comes from view
    // space, not clip space, to stay in metres.
    return Vec3((ndc + 1.0f) * 0.5f, view.z);
}

Vec3 Camera::viewportToScreenPoint(Vec3 viewport) const {
    const Rect r = pixelRect();
    return Vec3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Vec3 Camera::screenToViewportPoint(Vec3 screen) const {
    const Rect r = pixelRect();
    // An empty rectangle divides by 1 instead of zero; otherwise this exactly undoes
    // viewportToScreenPoint().
    const float w = r.width != 0.0f ? r.width : 1.0f;
    const float h = r.height != 0.0f ? r.height : 1.0f;
    return Vec3((screen.x - r.x) / w, (screen.y - r.y) / h, screen.z);
}

std::array<Plane, 6> Camera::frustumPlanes() const {
    // Rows of the view-projection matrix combine into the planes where clip x, y, z equal ±w.
    const Mat4 m = projectionMatrix() * viewMatrix();
    // glm indexes the column first, so a row is gathered across the four columns.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const Vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vec3 n(raw[i]);
        const float length = glm::length(n);
        // Scaling normal and offset together leaves the plane where it is but makes its distances
        // metres.
        planes[static_cast<std::size_t>(i)] = Plane{n / length, raw[i].w / length};
    }
    return planes;
}

bool Camera::testBoxAgainstPlanes(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const Plane& plane : planes) {
        // The box corner farthest along the normal: if even that is outside, the whole box is.
        const float reach = glm::dot(glm::abs(plane.normal), box.extents);
        if (plane.signedDistance(box.center) + reach < 0.0f) return false;
    }
    // Each plane is tested alone, so a box outside near a corner of the volume can still pass; a
    // false result is certain, a true one is not.
    return true;
}

void Camera::onEnable() {
    world().module<RenderScene>().add(*this);
}

void Camera::onDisable() {
    if (RenderScene* scene = world().findModule<RenderScene>()) scene->remove(*this);
}

}  // namespace ef
