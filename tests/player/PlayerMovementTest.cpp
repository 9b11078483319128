// The touch-drag controller: speed from the scaled drag (capped), walking along the character's forward
// only while held and allowed, and the height held at 0.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "player/PlayerMovement.h"

namespace {

constexpr float kFrame = ef::Clock::kHeadlessFrame;

// A character facing +x (turned 90 degrees) under a main camera, on a 540 × 960 screen.
struct DragScene {
    ef::World world;
    ef::Entity& character = world.createEntity("Character");
    PlayerMovement* movement = nullptr;

    explicit DragScene(ef::Vec3 at = {0.0f, 0.0f, 0.0f}) {
        // The physics module is created before the character controller is added, so the
        // controller has a world to move in.
        world.module<ef::PhysicsWorld>();
        ef::Entity& cam = world.createEntity("Camera");
        cam.setTag(ef::Camera::kMainCameraTag);
        cam.transform().setPosition({0.0f, 10.0f, -10.0f});
        cam.addComponent<ef::Camera>();
        world.input().next().screenSize = {540.0f, 960.0f};

        // The quarter turn makes forward +x, while the camera lies along z and the test drags go
        // up the screen. Movement on x therefore has to come from the character's own facing.
        character.transform().setPositionAndRotation(at, ef::rotationFromEuler({0.0f, 90.0f, 0.0f}));
        character.addComponent<ef::CharacterController>();
        movement = &character.addComponent<PlayerMovement>();
    }

    // A press is simply the first held frame after a released one, so both helpers send the same
    // input and differ in name alone.
    void press(ef::Vec2 at) { hold(at); }
    void hold(ef::Vec2 at) {
        world.input().next().pointerHeld = true;
        world.input().next().pointerPosition = at;
        world.step(kFrame);
    }
    void release() {
        world.input().next().pointerHeld = false;
        world.step(kFrame);
    }
    ef::Vec3 position() const { return character.transform().position(); }
};

}  // namespace

// Speed is the drag in pixels times the screen size on that axis, divided by 50000: 100 px
// sideways gives 100 × 540 / 50000 = 1.08. The cap is 7.
TEST(PlayerMovement, SpeedFollowsTheScaledDragAndIsCapped) {
    struct Case {
        ef::Vec2 dragBy;  // pixels from the press point
        float speed;      // metres per second
    };
    // Drags scale by the screen size once more: 200 px up is 200 × 960 = 192000 → 3.84.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0.0f},
        {{100.0f, 0.0f}, 100.0f * 540.0f / 50000.0f},
        {{0.0f, 200.0f}, 3.84f},
        {{0.0f, 400.0f}, 7.0f},  // 384000 / 50000 = 7.68, capped
    };
    for (const Case& c : cases) {
        // No row drags on both axes, so the sum is enough to identify it.
        SCOPED_TRACE(c.dragBy.x + c.dragBy.y);
        DragScene s;
        s.press({100.0f, 100.0f});
        EXPECT_EQ(s.movement->speed, 0.0f) << "no drag in the frame of the press";
        s.hold(ef::Vec2(100.0f, 100.0f) + c.dragBy);
        EXPECT_NEAR(s.movement->speed, c.speed, 1e-4f);
    }
}

TEST(PlayerMovement, WalksAlongItsForwardWhileHeldAndStopsOnRelease) {
    DragScene s;
    s.press({100.0f, 100.0f});
    s.hold({100.0f, 100.0f});
    EXPECT_EQ(s.position(), ef::Vec3(0.0f)) << "held without a drag: standing";

    s.hold({100.0f, 300.0f});
    const ef::Vec3 step = s.position();
    EXPECT_NEAR(step.x, 3.84f * kFrame, 1e-4f) << "along its forward, +x";
    EXPECT_NEAR(step.z, 0.0f, 1e-5f);
    // The pointer has not moved since the last frame, yet the drag is still measured from the
    // press point, so the speed stays 3.84 and the distance doubles.
    s.hold({100.0f, 300.0f});
    EXPECT_NEAR(s.position().x, 2.0f * 3.84f * kFrame, 1e-4f);

    s.release();
    const ef::Vec3 stopped = s.position();
    // The leftover speed must not move the character while nothing is held, so several frames pass
    // before comparing.
    s.world.stepFrames(5, kFrame);
    EXPECT_EQ(s.position(), stopped);
    EXPECT_NEAR(s.movement->speed, 3.84f, 1e-4f) << "the speed keeps its last value";

    s.press({300.0f, 300.0f});
    EXPECT_EQ(s.movement->speed, 0.0f) << "a new press starts from 0";
    EXPECT_EQ(s.position(), stopped);
}

// The character starts at height 2 and one step without input brings it to 0, keeping x and z.
TEST(PlayerMovement, HeightIsResetAndMooveFalseOnlyComputesTheSpeed) {
    DragScene s({1.0f, 2.0f, 3.0f});
    s.world.step(kFrame);
    EXPECT_EQ(s.position(), ef::Vec3(1.0f, 0.0f, 3.0f)) << "put back to height 0 without a press";

    // This flag holds back the walking but not the speed calculation, so the same drag still
    // yields 3.84.
    s.movement->moove = false;
    s.press({100.0f, 100.0f});
    s.hold({100.0f, 300.0f});
    EXPECT_NEAR(s.movement->speed, 3.84f, 1e-4f);
    EXPECT_EQ(s.position(), ef::Vec3(1.0f, 0.0f, 3.0f));
}
