// Axes, rotations and look-at in the engine's left-handed convention; cached world poses against poses
// composed from scratch.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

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

// The world matrix composed from the local values up the chain, without any cache.
ef::Mat4 composedFromScratch(const ef::Entity& e) {
    const ef::Transform& t = e.transform();
    ef::Mat4 local = glm::translate(ef::Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation());
    local = glm::scale(local, t.localScale());
    return e.parent() ? composedFromScratch(*e.parent()) * local : local;
}

// The world rotation composed up the chain (scale plays no part in it).
ef::Quat rotationFromScratch(const ef::Entity& e) {
    const ef::Quat local = e.transform().localRotation();
    return e.parent() ? glm::normalize(rotationFromScratch(*e.parent()) * local) : local;
}

void expectMatchesScratch(const ef::Entity& e) {
    SCOPED_TRACE(e.name());
    const ef::Mat4 expected = composedFromScratch(e);
    expectNear(e.transform().position(), ef::Vec3(expected[3]));
    expectNear(e.transform().forward(), rotationFromScratch(e) * ef::Vec3(0, 0, 1));
    expectNear(e.transform().transformPoint({1, 2, 3}), ef::Vec3(expected * ef::Vec4(1, 2, 3, 1)));
    expectNear(e.transform().inverseTransformPoint({1, 2, 3}),
               ef::Vec3(glm::inverse(expected) * ef::Vec4(1, 2, 3, 1)));
}

// Every read below comes after the caches were filled by an earlier read, so each one checks that the
// edit made them stale.
TEST(Transform, CachedPosesFollowEditsAnywhereUpTheChain) {
    ef::World world;
    auto& top = world.createEntity("top");
    auto& middle = world.createEntity("middle", &top);
    auto& leaf = world.createEntity("leaf", &middle);
    top.transform().setPosition({3, 0, -2});
    top.transform().setEulerAngles({0, 30, 0});
    middle.transform().setLocalPosition({0, 1, 4});
    middle.transform().setLocalScale({2, 0.5f, 3});  // non-uniform, under a rotated parent
    middle.transform().setLocalEulerAngles({10, -45, 5});
    leaf.transform().setLocalPosition({1, 1, 1});
    expectMatchesScratch(leaf);

    const std::function<void()> edits[] = {
        [&] {
            top.transform().translate({0, 5, 0});
        },
        [&] {
            top.transform().setEulerAngles({20, 90, 0});
        },
        [&] {
            top.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        },
        [&] {
            middle.transform().setLocalRotation(ef::rotationFromEuler({0, 180, 0}));
        },
        [&] {
            middle.transform().setLocalScale({0.5f, 4, 1});
        },
        [&] {
            leaf.transform().setPosition({-7, 2, 9});
        },
        [&] {
            leaf.transform().lookAt({0, 0, 0});
        },
    };
    for (const auto& edit : edits) {
        edit();
        expectMatchesScratch(middle);
        expectMatchesScratch(leaf);
    }
    // Setting a world pose under the scaled, rotated parent lands where asked.
    leaf.transform().setPosition({4, -1, 6});
    expectNear(leaf.transform().position(), {4, -1, 6});
}

TEST(Transform, ReparentingKeepsOrDropsTheWorldPoseAndFollowsOnlyTheNewParent) {
    ef::World world;
    auto& oldParent = world.createEntity("old");
    auto& newParent = world.createEntity("new");
    oldParent.transform().setPosition({5, 0, 0});
    newParent.transform().setPosition({0, 0, 10});
    newParent.transform().setEulerAngles({0, 90, 0});
    newParent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createEntity("child", &oldParent);
    auto& grandchild = world.createEntity("grandchild", &child);
    child.transform().setLocalPosition({1, 0, 0});
    grandchild.transform().setLocalPosition({0, 1, 0});
    expectNear(grandchild.transform().position(), {6, 1, 0});

    child.setParent(&newParent, true);  // world pose kept
    expectNear(child.transform().position(), {6, 0, 0});
    expectNear(grandchild.transform().position(), {6, 1, 0});
    expectNear(child.transform().lossyScale(), {1, 1, 1});
    oldParent.transform().translate({100, 0, 0});  // no longer followed
    newParent.transform().translate({0, 3, 0});    // followed, by the whole subtree
    expectNear(child.transform().position(), {6, 3, 0});
    expectNear(grandchild.transform().position(), {6, 4, 0});
    expectMatchesScratch(grandchild);

    const ef::Vec3 local = child.transform().localPosition();
    child.setParent(&oldParent, false);  // local values kept
    expectNear(child.transform().localPosition(), local);
    expectNear(child.transform().position(), oldParent.transform().position() + local);
    expectMatchesScratch(child);
    expectMatchesScratch(grandchild);
    child.setParent(nullptr, false);  // to the top level: world equals local
    expectNear(child.transform().position(), child.transform().localPosition());
    expectMatchesScratch(grandchild);
}

// Rotations about different axes do not commute, so a product taken the wrong way round shows here (about
// one shared axis it would not).
TEST(Transform, AChildsRotationIsTheParentsFollowedByItsOwnAboutAnotherAxis) {
    ef::World world;
    auto& parent = world.createEntity("parent");
    auto& child = world.createEntity("child", &parent);
    parent.transform().setEulerAngles({0, 90, 0});      // yaw right
    child.transform().setLocalEulerAngles({90, 0, 0});  // pitch down, in the parent's frame
    expectNear(child.transform().forward(), {0, -1, 0});
    expectNear(child.transform().up(), {1, 0, 0});  // the pitched-up top, then turned right
    expectNear(child.transform().right(), {0, 0, -1});
    child.transform().setLocalPosition({0, 0, 2});
    parent.transform().setPosition({1, 2, 3});
    expectNear(child.transform().position(), {3, 2, 3});  // the parent's forward is +x

    // Setting the world rotation keeps the parent's part out of the local one.
    child.transform().setRotation(ef::rotationFromEuler({0, 0, 90}));
    expectNear(child.transform().up(), {-1, 0, 0});
    expectNear(child.transform().localRotation() * ef::Vec3(0, 1, 0),
               {0, 0, -1});  // world -x: behind the parent
}

}  // namespace
