// Camera projections against hand-computed points, the frustum planes and box test, and the main camera.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace {

// A world whose screen is `size` pixels (the input latches it at the next frame).
void setScreen(ef::World& world, ef::Vec2 size) {
    world.input().next().screenSize = size;
    world.step();
}

ef::Camera& makeCamera(ef::World& world, ef::Vec3 position, ef::Vec3 euler, float fieldOfView) {
    ef::Entity& e = world.createEntity("camera");
    e.transform().setPosition(position);
    e.transform().setEulerAngles(euler);
    auto& camera = e.addComponent<ef::Camera>();
    camera.fieldOfView = fieldOfView;
    return camera;
}

struct ProjectionCase {
    const char* what;
    ef::Vec3 cameraPosition;
    ef::Vec3 cameraEuler;  // degrees
    float fieldOfView;     // vertical, degrees
    ef::Rect viewportRect;
    ef::Vec3 point;
    ef::Vec3 viewport;  // expected, worked out by hand below
    ef::Vec3 screen;
};

// Screen 800 × 600. With a vertical field of view f and aspect A, a point at camera-space (x, y, z) lands at
// viewport ((1 + x / (z tan(f/2) A)) / 2, (1 + y / (z tan(f/2))) / 2, z).
const ProjectionCase kProjections[] = {
    // Camera 10 m behind the origin at height 2, looking along +z; the point is 3 m right, level with it:
    // camera space (3, 0, 10); f = 90° so tan = 1; A = 4/3: x = (1 + 3 / (10 · 4/3)) / 2 = 0.6125.
    {"looking along +z",
     {0, 2, -10},
     {0, 0, 0},
     90.0f,
     {0, 0, 1, 1},
     {3, 2, 0},
     {0.6125f, 0.5f, 10.0f},
     {490.0f, 300.0f, 10.0f}},
    // Turned 90° about y, the camera looks along +x and its right is −z. The point (10, 5, −5) is at
    // camera space (5, 5, 10): x = (1 + 5 / (10 · 4/3)) / 2 = 0.6875, y = (1 + 0.5) / 2 = 0.75.
    {"turned to +x",
     {0, 0, 0},
     {0, 90, 0},
     90.0f,
     {0, 0, 1, 1},
     {10, 5, -5},
     {0.6875f, 0.75f, 10.0f},
     {550.0f, 450.0f, 10.0f}},
    // f = 60°: tan 30° = 0.57735. Camera space (0, 2, 10): y = (1 + 2 / 5.7735) / 2 = 0.673205.
    {"narrower field of view",
     {0, 0, 0},
     {0, 0, 0},
     60.0f,
     {0, 0, 1, 1},
     {0, 2, 10},
     {0.5f, 0.673205f, 10.0f},
     {400.0f, 403.923f, 10.0f}},
    // The right half of the screen: pixel rectangle x 400, width 400, so A = 400 / 600.
    // Camera space (3, 0, 10): x = (1 + 3 / (10 · 2/3)) / 2 = 0.725; screen x = 400 + 0.725 · 400 = 690.
    {"right half of the screen",
     {0, 2, -10},
     {0, 0, 0},
     90.0f,
     {0.5f, 0, 0.5f, 1},
     {3, 2, 0},
     {0.725f, 0.5f, 10.0f},
     {690.0f, 300.0f, 10.0f}},
};

TEST(Camera, ProjectsKnownWorldPointsToHandComputedViewportAndScreenPoints) {
    for (const ProjectionCase& c : kProjections) {
        SCOPED_TRACE(c.what);
        ef::World world;
        setScreen(world, {800.0f, 600.0f});
        ef::Camera& camera = makeCamera(world, c.cameraPosition, c.cameraEuler, c.fieldOfView);
        camera.viewportRect = c.viewportRect;

        const ef::Vec3 v = camera.worldToViewportPoint(c.point);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-5f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-5f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        const ef::Vec3 s = camera.worldToScreenPoint(c.point);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);

        const ef::Vec3 back = camera.screenToViewportPoint(s);
        EXPECT_NEAR(back.x, v.x, 1e-5f);
        EXPECT_NEAR(back.y, v.y, 1e-5f);
    }
}

TEST(Camera, PointBehindProjectsMirroredWithNegativeDepth) {
    ef::World world;
    setScreen(world, {800.0f, 600.0f});
    ef::Camera& camera = makeCamera(world, {0, 0, 0}, {0, 0, 0}, 90.0f);
    // (3, 0, −10) is behind; through the camera's position it shows on the left: x = (1 − 0.225) / 2.
    const ef::Vec3 v = camera.worldToViewportPoint({3, 0, -10});
    EXPECT_NEAR(v.x, 0.3875f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, -10.0f, 1e-4f);
}

TEST(Camera, ViewportToScreenScalesByThePixelRectangle) {
    ef::World world;
    setScreen(world, {1080.0f, 1920.0f});
    ef::Camera& camera = makeCamera(world, {0, 0, 0}, {0, 0, 0}, 60.0f);
    EXPECT_EQ(camera.pixelRect(), (ef::Rect{0, 0, 1080, 1920}));
    const ef::Vec3 s = camera.viewportToScreenPoint({0.25f, 0.5f, 7.0f});
    EXPECT_FLOAT_EQ(s.x, 270.0f);
    EXPECT_FLOAT_EQ(s.y, 960.0f);
    EXPECT_FLOAT_EQ(s.z, 7.0f);
}

struct BoxCase {
    const char* what;
    ef::Vec3 center;
    ef::Vec3 size;
    bool visible;
};

// Camera at the origin looking along +z, 90° vertical field on a square screen, near 0.1, far 100:
// at depth z the view spans −z..z in x and y.
const BoxCase kBoxes[] = {
    {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
    {"behind", {0, 0, -10}, {1, 1, 1}, false},
    {"past the right side", {12, 0, 10}, {1, 1, 1}, false},
    {"straddling the right side", {10.4f, 0, 10}, {1, 1, 1}, true},
    {"above the top", {0, 12, 10}, {1, 1, 1}, false},
    {"below the bottom", {0, -12, 10}, {1, 1, 1}, false},
    {"beyond the far plane", {0, 0, 101}, {1, 1, 1}, false},
    {"straddling the far plane", {0, 0, 100.4f}, {1, 1, 1}, true},
    {"nearer than the near plane", {0, 0, 0.04f}, {0.05f, 0.05f, 0.05f}, false},
    {"around the camera", {0, 0, 0}, {4, 4, 4}, true},
};

TEST(Camera, BoxAgainstFrustum) {
    ef::World world;
    setScreen(world, {600.0f, 600.0f});
    ef::Camera& camera = makeCamera(world, {0, 0, 0}, {0, 0, 0}, 90.0f);
    camera.nearClip = 0.1f;
    camera.farClip = 100.0f;
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(camera.testBoxAgainstFrustum(ef::Bounds(c.center, c.size)), c.visible);
    }
}

TEST(Camera, FrustumPlanesPointInwardsAndFollowThePose) {
    ef::World world;
    setScreen(world, {600.0f, 600.0f});
    ef::Camera& camera = makeCamera(world, {5, 0, 0}, {0, 90, 0}, 90.0f);  // looking along +x from x = 5
    camera.nearClip = 0.5f;
    camera.farClip = 50.0f;
    const auto planes = camera.frustumPlanes();
    const ef::Plane& nearPlane = planes[4];
    const ef::Plane& farPlane = planes[5];
    EXPECT_NEAR(nearPlane.normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(nearPlane.signedDistance({5.5f, 0, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(farPlane.normal.x, -1.0f, 1e-5f);
    EXPECT_NEAR(farPlane.signedDistance({55.0f, 0, 0}), 0.0f, 1e-3f);
    // Every plane has the view axis on its inner side.
    for (const ef::Plane& p : planes) EXPECT_GT(p.signedDistance({20, 0, 0}), 0.0f);
    // Left: with a 90° square view the side planes are at 45°; (20, 0, 14) is left of the axis and in view,
    // (20, 0, 16) is outside on the left (the camera's right is −z).
    EXPECT_TRUE(camera.testBoxAgainstFrustum(ef::Bounds({20, 0, 14}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(camera.testBoxAgainstFrustum(ef::Bounds({20, 0, 16}, {0.1f, 0.1f, 0.1f})));
}

TEST(Camera, MainCameraIsTheLiveTaggedOne) {
    ef::World world;
    EXPECT_EQ(ef::Camera::main(world), nullptr);

    ef::Camera& untagged = makeCamera(world, {}, {}, 60.0f);
    ef::Camera& first = makeCamera(world, {}, {}, 60.0f);
    first.entity().setTag("MainCamera");
    ef::Camera& second = makeCamera(world, {}, {}, 60.0f);
    second.entity().setTag("MainCamera");
    (void)untagged;
    EXPECT_EQ(ef::Camera::main(world), &first);

    first.setEnabled(false);
    EXPECT_EQ(ef::Camera::main(world), &second);
    second.entity().setActive(false);
    EXPECT_EQ(ef::Camera::main(world), nullptr);
    first.setEnabled(true);
    EXPECT_EQ(ef::Camera::main(world), &first);

    world.destroy(first.entity());
    world.step();
    EXPECT_EQ(ef::Camera::main(world), nullptr);
}

}  // namespace
