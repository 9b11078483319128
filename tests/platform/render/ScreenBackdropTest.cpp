// The picture the screen shows while no camera draws it: the sky of the backdrop last live, horizon at
// the bottom and zenith at the top, with round lights in the theme's accents; kept through the backdrop's
// leaving, and given up as soon as a camera draws the screen again.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/ScreenBackdrop.h"

namespace {

const ef::BackdropLook kTheme{
    {0.2f, 0.1f, 0.5f, 1.0f}, {1.0f, 0.6f, 0.4f, 1.0f}, {{1, 1, 0, 1}, {0, 1, 1, 1}}};

// The vertices at the very bottom and the very top of the screen that are opaque: the sky's.
std::pair<ef::Vec4, ef::Vec4> skyEnds(const std::vector<ef::SceneVertex>& picture) {
    ef::Vec4 bottom(0.0f), top(0.0f);
    for (const ef::SceneVertex& v : picture) {
        if (v.colour.w < 1.0f) continue;
        if (v.position.y == -1.0f) bottom = v.colour;
        if (v.position.y == 1.0f) top = v.colour;
    }
    return {bottom, top};
}

TEST(ScreenBackdrop, TheSkyRunsFromTheHorizonUpToTheZenithUnderRoundLightsOfTheAccents) {
    for (const ef::Vec2 screen : {ef::Vec2(540, 960), ef::Vec2(2560, 1080)}) {
        const auto picture = ef::screenBackdrop(kTheme, screen);
        ASSERT_FALSE(picture.empty());
        const auto [bottom, top] = skyEnds(picture);
        EXPECT_LT(glm::distance(bottom, kTheme.horizon), 1e-6f);
        EXPECT_LT(glm::distance(top, kTheme.zenith), 1e-6f);
        // The lights: translucent fans in the accent colours, as wide as they are high in pixels.
        float widest = 0.0f, highest = 0.0f;
        ef::Vec2 centre(0.0f);
        bool firstLight = true;
        for (const ef::SceneVertex& v : picture) {
            if (v.colour.w == 1.0f) continue;
            EXPECT_TRUE(ef::Vec3(v.colour) == ef::Vec3(kTheme.accents[0]) ||
                        ef::Vec3(v.colour) == ef::Vec3(kTheme.accents[1]));
            if (firstLight) centre = ef::Vec2(v.position), firstLight = false;
            if (ef::Vec3(v.colour) != ef::Vec3(kTheme.accents[0])) break;  // the first light only
            widest = std::max(widest, std::abs(v.position.x - centre.x) * screen.x / 2.0f);
            highest = std::max(highest, std::abs(v.position.y - centre.y) * screen.y / 2.0f);
        }
        EXPECT_GT(widest, 20.0f);
        EXPECT_NEAR(widest, highest, 0.5f) << "round on a screen of " << screen.x << "x" << screen.y;
    }
    const auto plain = ef::screenBackdrop({kTheme.zenith, kTheme.horizon, {}}, {540, 960});
    EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](const auto& v) { return v.colour.w == 1.0f; }))
        << "without accents, only the sky";
}

TEST(ScreenBackdrop, ShowsWhileNoCameraDrawsTheScreenInTheLookOfTheBackdropLastLive) {
    ef::World world;
    world.input().next().screenSize = {540, 960};
    world.step();
    EXPECT_LT(
        glm::distance(skyEnds(ef::collectScene(world).screenBackdrop).second, ef::BackdropLook{}.zenith),
        1e-6f)
        << "before any backdrop: a plain sky, never an empty screen";

    ef::Entity& eye = world.createEntity("camera");
    eye.setTag(ef::Camera::kMainCameraTag);
    auto& camera = eye.addComponent<ef::Camera>();
    ef::Entity& environment = world.createEntity("environment");
    auto& sky = environment.addComponent<ef::Backdrop>();
    sky.zenithColour = kTheme.zenith;
    sky.horizonColour = kTheme.horizon;
    sky.accentColours = kTheme.accents;
    EXPECT_TRUE(ef::collectScene(world).screenBackdrop.empty()) << "the camera draws the screen";

    // An unlock: the main camera is disabled and the environment hidden.
    camera.setEnabled(false);
    environment.setActive(false);
    const ef::SceneDrawList hidden = ef::collectScene(world);
    EXPECT_TRUE(hidden.passes.empty());
    EXPECT_EQ(hidden.screenBackdrop, ef::screenBackdrop(kTheme, {540, 960}))
        << "the hidden environment's look";

    camera.setEnabled(true);
    EXPECT_TRUE(ef::collectScene(world).screenBackdrop.empty());
}

}  // namespace
