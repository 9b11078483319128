// The character controller: sliding along walls, standing on the ground, steps and triggers.

#include "tests/platform/physics/PhysicsFixture.h"

namespace {

using ef::Vec3;
using eftest::Journal;
using eftest::PhysicsTest;

// The fixture has the same name as the component it tests, which is why the component is written
// with its ef:: prefix throughout.
class CharacterController : public PhysicsTest {
protected:
    // A controller of radius 0.5 and height 2 whose feet are at `feet`.
    ef::CharacterController& walker(Vec3 feet) {
        auto& e = entityAt("walker", feet);
        return e.addComponent<ef::CharacterController>();
    }
    // Moves `steps` times by `delta`.
    static void walk(ef::CharacterController& c, Vec3 delta, int steps) {
        // No world step runs between the moves: move() changes the position at once, and the tests
        // read it straight afterwards.
        for (int i = 0; i < steps; ++i) c.move(delta);
    }
};

TEST_F(CharacterController, StandsOnTheGroundOnlyWhenTouchingIt) {
    floor();
    struct Case {
        const char* name;
        Vec3 feet;
        Vec3 delta;
        bool grounded;
        float feetAfter;  // height of the feet after the move
    };
    // Grounded describes the end of the last move. From 0.3 m up, a move of -1 would end at -0.7
    // but is stopped at 0 and counts as grounded. Rising from just above the floor does not.
    const Case cases[] = {
        {"falls onto the floor and stops on it", {0, 0.3f, 0}, {0, -1, 0}, true, 0.0f},
        {"falls through the air", {0, 5, 0}, {0, -1, 0}, false, 4.0f},
        {"rises", {0, 0.02f, 0}, {0, 1, 0}, false, 1.02f},
        {"walks on the floor", {0, 0.01f, 0}, {0.2f, -0.1f, 0}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& controller = walker(c.feet);
        controller.move(c.delta);
        EXPECT_EQ(controller.isGrounded(), c.grounded);
        EXPECT_NEAR(controller.transform().position().y, c.feetAfter, 0.02f);
        world.destroy(controller.entity());
        // Destruction takes effect at the end of a frame, so this step clears the walker away
        // before the next case puts its own in nearly the same place.
        world.step();
    }
}

TEST_F(CharacterController, SlidesAlongAWallInsteadOfStopping) {
    floor();
    auto& wall = entityAt("wall", {0, 1, 3});
    box(wall, {20, 2, 1});  // its near face at z = 2.5
    auto& controller = walker({0, 0.05f, 0});
    controller.move({0, -0.1f, 0});
    // Forty moves of 0.1 m would reach 4 m both ways. The wall holds z at 2.5 - 0.5 = 2 while x
    // covers the full 4 m. The small downward part keeps the walker pressed to the floor, so it
    // ends grounded.
    walk(controller, {0.1f, -0.05f, 0.1f}, 40);  // heads diagonally into the wall
    const Vec3 at = controller.transform().position();
    EXPECT_NEAR(at.z, 2.0f, 0.05f);  // against the wall, one radius off its face
    EXPECT_NEAR(at.x, 4.0f, 0.3f);   // kept going along it
    EXPECT_NEAR(at.y, 0.0f, 0.02f);
    EXPECT_TRUE(controller.isGrounded());
}

TEST_F(CharacterController, ClimbsStepsUpToItsStepOffset) {
    floor();
    struct Case {
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {{0.2f, true}, {0.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepHeight);
        auto& step = entityAt("step", {0, c.stepHeight * 0.5f, 3});
        // The step spans z = 2 to z = 4. Thirty moves of 0.1 m carry a climber to about z = 3, on
        // top of it, while a blocked walker stops one radius short of the face, at 1.5.
        box(step, {4, c.stepHeight, 2});
        auto& controller = walker({0, 0.05f, 0});  // stepOffset 0.3 by default
        controller.move({0, -0.1f, 0});
        walk(controller, {0, -0.05f, 0.1f}, 30);
        const Vec3 at = controller.transform().position();
        if (c.climbs) {
            EXPECT_NEAR(at.y, c.stepHeight, 0.03f);
            EXPECT_GT(at.z, 2.5f);
        } else {
            EXPECT_NEAR(at.y, 0.0f, 0.03f);
            EXPECT_LT(at.z, 1.6f);
        }
        world.destroy(step);
        world.destroy(controller.entity());
        world.step();
    }
}

TEST_F(CharacterController, EntersTriggersButIsNotBlockedByThem) {
    floor();
    auto& zone = entityAt("zone", {0, 1, 2});
    sphere(zone, 1.0f, true);
    recorder(zone);
    auto& controller = walker({0, 0.05f, 0});
    // Twenty moves of 0.1 m end at z = 2, the centre of the trigger. A solid sphere would have
    // stopped the walker earlier.
    walk(controller, {0, -0.05f, 0.1f}, 20);
    // The moves alone deliver no event in this test; a physics step is run before the journal is
    // read. The walker is still inside, so no end event is expected.
    stepOnce();
    EXPECT_NEAR(controller.transform().position().z, 2.0f, 0.05f);
    EXPECT_EQ(journal, (Journal{"zone:triggerBegin:walker"}));
}

}  // namespace
