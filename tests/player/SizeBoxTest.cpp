// Size pickups: the tool or the body collects one and the selected tool grows by a tenth of its width;
// missiles and enemies leave it; two quick pickups grow from where the first growth had got to.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "player/Bullet.h"
#include "player/SizeBox.h"
#include "tests/player/PlayerRig.h"

namespace {

// The rig with the first model's tool given a collider ahead of the body (z 0.8..1.2), both at unit scale.
struct PickupRig : PlayerRig {
    PickupRig() {
        start();
        world.step();
        ef::Entity& t = tool(0);
        t.setTag("Weapon");
        t.transform().setLocalPosition({0.0f, 1.0f, 1.0f});
        t.transform().setLocalScale(ef::Vec3(1.0f));
        t.addComponent<ef::BoxCollider>().setSize(ef::Vec3(0.4f));
        world.step();
    }

    // A pickup (a solid box of 0.2 m, as in the arenas) at `at`.
    ef::Entity& placePickup(ef::Vec3 at) {
        ef::Entity& e = world.createEntity("SizeBox");
        e.setTag("SizeBox");
        e.transform().setPosition(at);
        e.addComponent<ef::BoxCollider>().setSize(ef::Vec3(0.2f));
        e.addComponent<SizeBox>();
        return e;
    }

    // A free body tagged `tag` at `at`, optionally a missile.
    ef::Entity& placeBody(const char* tag, ef::Vec3 at, bool missile) {
        ef::Entity& e = world.createEntity(tag);
        e.setTag(tag);
        e.transform().setPosition(at);
        e.addComponent<ef::Rigidbody>().setUseGravity(false);
        e.addComponent<ef::SphereCollider>().setRadius(0.2f);
        if (missile) e.addComponent<Bullet>()._typeweapon = Bullet::TypeofWeapon::Missle;
        return e;
    }

    ef::Vec3 toolScale() { return tool(0).transform().localScale(); }
};

void expectScale(ef::Vec3 actual, ef::Vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(SizeBox, WhoCollectsThePickup) {
    struct Case {
        const char* name;
        ef::Vec3 pickupAt;     // the body spans z -0.5..0.5 at y 0, the tool z 0.8..1.2 at y 1
        const char* otherTag;  // a free body placed on the pickup, or null
        bool missile;
        bool grows;
        bool otherGone;  // a missile ends on a pickup: proof that the two touched
    };
    const Case cases[] = {
        {"the tool", {0.0f, 1.0f, 1.0f}, nullptr, false, true, false},
        {"the body", {0.0f, 0.0f, -0.55f}, nullptr, false, true, false},
        {"a missile", {5.0f, 1.0f, 5.0f}, "Weapon", true, false, true},
        {"an enemy", {5.0f, 1.0f, 5.0f}, "Enemy", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PickupRig rig;
        ef::Ref<ef::Entity> pickup = &rig.placePickup(c.pickupAt);
        ef::Ref<ef::Entity> other;
        if (c.otherTag) other = &rig.placeBody(c.otherTag, c.pickupAt, c.missile);
        rig.world.stepSeconds(1.5f);
        if (c.otherTag) {
            EXPECT_EQ(other == nullptr, c.otherGone);
        }
        expectScale(rig.toolScale(), c.grows ? ef::Vec3(1.1f, 1.1f, 1.0f) : ef::Vec3(1.0f), 1e-5f);
        EXPECT_EQ(pickup == nullptr, c.grows) << "a collected pickup is gone, another stays";
    }
}

TEST(SizeBox, TwoQuickPickupsEndBelowTwoFullGrowths) {
    PickupRig rig;
    rig.placePickup({0.0f, 1.0f, 1.0f});
    rig.world.stepSeconds(0.5f);
    rig.placePickup({0.0f, 1.0f, 1.0f});
    rig.world.stepSeconds(2.0f);
    // The second growth starts from about 1.05, where the first one's tween had got to.
    expectScale(rig.toolScale(), {1.155f, 1.155f, 1.0f}, 0.003f);
}
