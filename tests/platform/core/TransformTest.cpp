// Axes, rotations and look-at in the engine's left-handed convention.

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace {

void expectNear(ef::Vec3 actual, ef::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Transform, AxesOfYawPitchAndRoll) {
    struct Case {
        ef::Vec3 euler, forward, up, right;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // yaw right
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},  // pitch down
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // roll
    };
    ef::World world;
    auto& e = world.createEntity("e");
    for (const Case& c : cases) {
        e.transform().setEulerAngles(c.euler);
        expectNear(e.transform().forward(), c.forward);
        expectNear(e.transform().up(), c.up);
        expectNear(e.transform().right(), c.right);
        expectNear(e.transform().eulerAngles(), c.euler);
    }
}

TEST(Transform, LookAtFacesTheTargetWithWorldUp) {
    ef::World world;
    auto& e = world.createEntity("e");
    e.transform().setPosition({1, 0, 1});
    e.transform().lookAt({1, 0, -4});
    expectNear(e.transform().forward(), {0, 0, -1});
    expectNear(e.transform().up(), {0, 1, 0});
    const ef::Quat before = e.transform().rotation();
    e.transform().lookAt({1, 0, 1});  // own position: rotation kept
    EXPECT_EQ(e.transform().rotation(), before);
}

TEST(Transform, ChildWorldPoseFollowsTheParent) {
    ef::World world;
    auto& parent = world.createEntity("parent");
    auto& child = world.createEntity("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
    child.transform().translate({0, 1, 0});
    expectNear(child.transform().position(), {10, 5, 0});
}

// Rotations about different axes do not commute, so a product taken the wrong way round shows here (about
// one shared axis it would not).
TEST(Transform, AChildsRotationIsTheParentsFollowedByItsOwnAboutAnotherAxis) {
    ef::World world;
    auto& parent = world.createEntity("parent");
    auto& child = world.createEntity("child", &parent);
    parent.transform().setEulerAngles({0, 90, 0});       // yaw right
    child.transform().setLocalEulerAngles({90, 0, 0});   // pitch down, in the parent's frame
    expectNear(child.transform().forward(), {0, -1, 0});
    expectNear(child.transform().up(), {1, 0, 0});       // the pitched-up top, then turned right
    expectNear(child.transform().right(), {0, 0, -1});
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({1, 2, 3});
    expectNear(child.transform().position(), {3, 2, 3});  // the parent's forward is +x

    // Setting the world rotation keeps the parent's part out of the local one.
    child.transform().setRotation(ef::rotationFromEuler({0, 0, 90}));
    expectNear(child.transform().up(), {-1, 0, 0});
    expectNear(child.transform().localRotation() * ef::Vec3(0, 1, 0), {0, 0, -1});  // world -x: behind the parent
}

}  // namespace
