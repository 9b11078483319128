// What the renderer adds to the camera's picture: a shake that fades out, can be switched off and never
// moves the camera the game reads; a flash within its opacity and time; and the backdrop and light of the
// most recently shown environment; the silhouettes and the renderers they keep in sight.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SceneLight.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/Silhouette.h"

namespace {

// Builds a fresh World in each test, adds render components to its entities and reads their state
// back, with nothing drawn. The shake and flash tests share the MainCamera fixture and advance
// time in sixtieths of a second, because those effects run down as the world steps. The backdrop,
// light and silhouette tests never step: a component has to count as soon as it is added, and drop
// out as soon as its entity or itself is switched off.
constexpr float kFrame = 1.0f / 60.0f;

// Holds a reference and pointers to things the world creates, so the world must be declared first
// and outlive it. The tag is what lets a lookup by world, such as CameraShake::ofMainCamera,
// arrive at this entity.
struct MainCamera {
    explicit MainCamera(ef::World& world) : entity(world.createEntity("camera")) {
        entity.setTag(ef::Camera::kMainCameraTag);
        entity.transform().setPosition({0, 9, -8});
        entity.transform().setEulerAngles({45, 0, 0});
        camera = &entity.addComponent<ef::Camera>();
        shake = &entity.addComponent<ef::CameraShake>();
        flash = &entity.addComponent<ef::ScreenFlash>();
    }
    ef::Entity& entity;
    ef::Camera* camera;
    ef::CameraShake* shake;
    ef::ScreenFlash* flash;
};

TEST(CameraShake, FadesOutWithinItsTimeAndNeverMovesTheCamera) {
    ef::World world;
    MainCamera main(world);
    ASSERT_EQ(ef::CameraShake::ofMainCamera(world), main.shake);
    // Taken before the shake and compared exactly on each frame, so even a tiny write to the
    // camera's pose would fail the test.
    const ef::Mat4 view = main.camera->viewMatrix();
    EXPECT_EQ(main.shake->offset(), ef::Vec3(0.0f)) << "still before any shake";

    main.shake->shake(0.12f, 0.25f);
    float largest = 0.0f, late = 0.0f;
    // Twenty frames are 0.33 s, which runs past the 0.25 s shake, so the checks after the loop see
    // it finished.
    for (int frame = 0; frame < 20; ++frame) {
        world.step(kFrame);
        const float size = glm::length(main.shake->offset());
        largest = std::max(largest, size);
        if (frame >= 10 && frame < 14) late = std::max(late, size);  // 0.18 to 0.23 s in
        EXPECT_EQ(main.shake->offset().z, 0.0f) << "the picture moves sideways and up, not towards the view";
        EXPECT_EQ(main.camera->viewMatrix(), view) << "the camera the game reads stays put";
    }
    // A lower bound as well, or a shake that did nothing would pass the upper one.
    EXPECT_GT(largest, 0.03f);
    // 1.415 is the square root of two rounded up: 0.12 on both axes gives a length of about
    // 0.1697, just under the limit of 0.1698.
    EXPECT_LE(largest, 0.12f * 1.415f);  // both axes at full size at most
    EXPECT_LT(late, largest * 0.25f) << "it has faded by the end";
    EXPECT_EQ(main.shake->offset(), ef::Vec3(0.0f)) << "over after a quarter of a second";
    EXPECT_FALSE(main.shake->shaking());
}

TEST(CameraShake, TheSwitchKeepsThePictureStillAndAStrongShakeIsNotCutShort) {
    ef::World world;
    MainCamera main(world);
    main.shake->shakeEnabled = false;
    main.shake->shake(0.12f, 0.25f);
    for (int frame = 0; frame < 10; ++frame) {
        world.step(kFrame);
        EXPECT_EQ(main.shake->offset(), ef::Vec3(0.0f));
    }

    main.shake->shakeEnabled = true;
    main.shake->shake(0.5f, 1.0f);
    world.step(kFrame);
    main.shake->shake(0.05f, 0.1f);  // a small knock during a big shake
    // By now 0.32 s have passed since the big shake began. The small one alone would have ended at
    // about 0.12 s, so still shaking means it did not replace the big one.
    world.stepSeconds(0.3f, kFrame);
    EXPECT_TRUE(main.shake->shaking()) << "the big shake runs its full second";
}

TEST(ScreenFlash, StaysWithinItsOpacityAndEndsOnTime) {
    ef::World world;
    MainCamera main(world);
    EXPECT_EQ(main.flash->opacity(), 0.0f);
    main.flash->Flash();
    // Full opacity shows at once, before any step; one frame later it must already be lower.
    EXPECT_FLOAT_EQ(main.flash->opacity(), 0.3f);
    world.step(kFrame);
    EXPECT_GT(main.flash->opacity(), 0.0f);
    EXPECT_LT(main.flash->opacity(), 0.3f);
    // With the frame above this makes about 0.117 s in all, by which time the flash must be
    // exactly zero.
    world.stepSeconds(0.1f, kFrame);
    EXPECT_EQ(main.flash->opacity(), 0.0f);
}

TEST(Backdrop, RunsFromTheHorizonColourToTheZenithColourBothWays) {
    ef::World world;
    auto& sky = world.createEntity("sky").addComponent<ef::Backdrop>();
    sky.horizonColour = {1, 1, 1, 1};
    sky.zenithColour = {0, 0, 1, 1};
    EXPECT_EQ(sky.colourAlong({1, 0, 0}), sky.horizonColour);
    // The direction need not have unit length.
    EXPECT_EQ(sky.colourAlong({0, 5, 0}), sky.zenithColour);
    EXPECT_EQ(sky.colourAlong({0, -1, 0}), sky.zenithColour) << "looking down into the sky below the arena";
    const ef::Vec4 between = sky.colourAlong({1, -1, 0});  // 45 degrees down: half the way
    // Red runs from 1 at the horizon to 0 at the zenith, so half the way is 0.5. A blend by the
    // sine of the angle would give 1 - 0.707 = 0.293 and fail.
    EXPECT_NEAR(between.x, 0.5f, 1e-5f);
}

TEST(RenderScene, TheMostRecentlyShownBackdropAndLightAreTheOnesInUse) {
    ef::World world;
    ef::RenderScene& scene = world.module<ef::RenderScene>();
    EXPECT_EQ(scene.backdrop(), nullptr);
    EXPECT_EQ(scene.light(), nullptr);
    ef::Entity& first = world.createEntity("Env00");
    auto& firstSky = first.addComponent<ef::Backdrop>();
    auto& firstLight = first.addComponent<ef::SceneLight>();
    ef::Entity& second = world.createEntity("Env01");
    // Switched off before its components are added, so adding them must not take over from the
    // first environment.
    second.setActive(false);
    auto& secondSky = second.addComponent<ef::Backdrop>();
    auto& secondLight = second.addComponent<ef::SceneLight>();
    EXPECT_EQ(scene.backdrop(), &firstSky);
    EXPECT_EQ(scene.light(), &firstLight);
    // The first environment stays active here; the later activation alone decides.
    second.setActive(true);
    EXPECT_EQ(scene.backdrop(), &secondSky);
    EXPECT_EQ(scene.light(), &secondLight);
    second.setActive(false);
    // Falls back to the first sky, which was never hidden or shown again in between.
    EXPECT_EQ(scene.backdrop(), &firstSky);
    // A zero vector cannot be normalised, so this case needs its own answer.
    secondLight.direction = ef::Vec3(0.0f);
    EXPECT_EQ(secondLight.towardsLight(), ef::kWorldUp) << "no direction reads as a sun overhead";
}

TEST(RenderScene, ASilhouetteKeepsTheLiveRenderersOfItsSubtreeInSight) {
    ef::World world;
    ef::RenderScene& scene = world.module<ef::RenderScene>();
    ef::Entity& player = world.createEntity("Player");
    auto& body = player.addComponent<ef::MeshRenderer>();
    ef::Entity& tool = world.createEntity("Tool", &player);
    auto& toolMesh = tool.addComponent<ef::MeshRenderer>();
    ef::Entity& hidden = world.createEntity("SpareModel", &player);
    hidden.addComponent<ef::MeshRenderer>();
    // Its renderer was live when added and must drop out with the entity.
    hidden.setActive(false);
    // Outside the player's subtree, so it must not be collected.
    world.createEntity("Enemy").addComponent<ef::MeshRenderer>();
    auto& silhouette = player.addComponent<ef::Silhouette>();

    ASSERT_EQ(scene.silhouettes().size(), 1u);
    std::vector<ef::Renderer*> kept;
    silhouette.collectRenderers(kept);
    // Comparing vectors also fixes the order: the parent's renderer comes before the child's.
    EXPECT_EQ(kept, (std::vector<ef::Renderer*>{&body, &toolMesh})) << "its own, live ones only";
    silhouette.setEnabled(false);
    EXPECT_TRUE(scene.silhouettes().empty());
}

}  // namespace
