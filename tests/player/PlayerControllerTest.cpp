// The player controller: set-up from saved progress, joystick steering, walking parameters, pushes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/player/PlayerRig.h"

namespace {

constexpr float kStep = 0.02f;  // one physics step per frame of this length

// Compares component by component, so a failure names the axis that is off. The tolerance is
// absolute, the same for a position, a scale or a velocity.
void expectNear(ef::Vec3 actual, ef::Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

float yawOf(const ef::Transform& t) {
    return t.eulerAngles().y;
}

// Collects the indices of the props on one tool's model whose own active flag is set. An empty set
// therefore means that no prop there is switched on, which is what the set-up test asks of the
// models that were not selected.
std::set<int> shownProps(PlayerRig& rig, int tool) {
    std::set<int> shown;
    const auto& list = rig.props(tool);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (list[static_cast<std::size_t>(i)]->activeSelf()) shown.insert(i);
    }
    return shown;
}

// ---- set-up ----

struct SkinCase {
    // Picks the model: it indexes the prop lists and also Uni_Hair, Uni_gogals and Playerskin,
    // while the skin below indexes _mats.
    int tool;
    int skin;
    std::set<int> props;  // accessories shown on that tool's model
    bool hair;            // default hair still active
    bool goggles;         // default goggles still active
};

// The saved numbers have to be in the preferences before start(), which applies them. Skins 0 to 2
// show the pair 2n and 2n + 1, so skin 2 shows props 4 and 5. Skins 3 and 4 share prop 6, but only
// 3 shows the goggles. Skins 5 to 7 show no prop and hide the hair, and skins 8 and 9 show one
// prop each, 7 and 8.
TEST(PlayerSetUp, SkinShowsItsAccessoriesAndKeepsOrHidesTheDefaults) {
    // Goggles start hidden so that skin 3 visibly shows them; hair starts shown.
    const SkinCase cases[] = {
        {0, 0, {0, 1}, true, false}, {0, 1, {2, 3}, true, false}, {0, 2, {4, 5}, true, false},
        {0, 3, {6}, true, true},     {0, 4, {6}, true, false},    {0, 5, {}, false, false},
        {0, 6, {}, false, false},    {0, 7, {}, false, false},    {0, 8, {7}, true, false},
        {0, 9, {8}, true, false},    {1, 3, {6}, true, true},     {2, 0, {0, 1}, true, false},
        {2, 5, {}, false, false},
    };
    for (const SkinCase& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool) + " skin " + std::to_string(c.skin));
        PlayerRig rig;
        for (const auto& g : rig.player->Uni_gogals) g->setActive(false);
        rig.prefs().setInt(prefkeys::ToolNumber, c.tool);
        rig.prefs().setInt(prefkeys::SelectedNumber, c.skin);
        rig.start();
        EXPECT_EQ(shownProps(rig, c.tool), c.props);
        EXPECT_EQ(rig.player->Uni_Hair[static_cast<std::size_t>(c.tool)]->activeSelf(), c.hair);
        EXPECT_EQ(rig.player->Uni_gogals[static_cast<std::size_t>(c.tool)]->activeSelf(), c.goggles);
        // Props left on by an unselected model would pass the checks above, so the other two
        // models are looked at as well.
        for (int other = 0; other < 3; ++other) {
            if (other == c.tool) continue;
            EXPECT_TRUE(shownProps(rig, other).empty()) << "model " << other;
        }
        EXPECT_EQ(rig.player->Playerskin[static_cast<std::size_t>(c.tool)]->sharedMaterial(),
                  rig.player->_mats[static_cast<std::size_t>(c.skin)]);
        EXPECT_EQ(rig.manager->gameState, GameManager::GameState::start);
    }
}

// Each level adds 0.025 to all three axes: level 4 adds 0.1 and level 61 adds 1.525. Higher levels
// add no more than level 61 does, and a negative level adds nothing.
TEST(PlayerSetUp, ScaleUpgradeGrowsTheSelectedToolUpToLevel61) {
    struct Case {
        int level;
        float added;
    };
    const Case cases[] = {{0, 0.0f},    {1, 0.025f},   {4, 0.1f}, {61, 1.525f},
                          {62, 1.525f}, {200, 1.525f}, {-3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayerRig rig;
        // Unequal axes tell adding from multiplying: level 4 must turn the height 2.0 into 2.1,
        // where a factor of 1.1 would give 2.2.
        rig.tool(0).transform().setLocalScale({1.0f, 2.0f, 0.5f});
        rig.prefs().setInt(prefkeys::ScaleLevel, c.level);
        rig.start();
        expectNear(rig.tool(0).transform().localScale(), ef::Vec3(1.0f, 2.0f, 0.5f) + ef::Vec3(c.added));
        expectNear(rig.tool(1).transform().localScale(), ef::Vec3(1.0f));
        expectNear(rig.tool(2).transform().localScale(), ef::Vec3(1.0f));
    }
}

// Level 0 must leave the spawn points and the barrel untouched. At level 4 the tool and MainTools3
// each grow by 0.1, and both spawn points end at one place, 0.1 further along world z than the
// grown tool carries the first one.
TEST(PlayerSetUp, MissileToolUpgradeAlsoScalesItsBarrelAndGathersTheSpawnPoints) {
    for (const int level : {0, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        PlayerRig rig;
        // Away from the origin, a local position mistaken for a world position would miss the
        // expected points.
        rig.playerEntity().transform().setPosition({2.0f, 0.0f, -3.0f});
        rig.prefs().setInt(prefkeys::ToolNumber, 2);
        rig.prefs().setInt(prefkeys::ScaleLevel, level);
        // Read before start(), because set-up is what may move the points; the level 0 case
        // compares against these two.
        const ef::Vec3 a = rig.player->BulletSpanwPoint[0]->transform().position();
        const ef::Vec3 b = rig.player->BulletSpanwPoint[1]->transform().position();
        rig.start();
        ASSERT_EQ(rig.manager->SelectedType, GameManager::ToolType::Tool3);
        if (level == 0) {
            expectNear(rig.player->BulletSpanwPoint[0]->transform().position(), a);
            expectNear(rig.player->BulletSpanwPoint[1]->transform().position(), b);
            expectNear(rig.player->MainTools3->transform().localScale(), ef::Vec3(1.0f));
        } else {
            // The spawn points move in world space; the tool's growth scales their local offsets, so the
            // first one's position is read after that growth.
            const ef::Vec3 grown = rig.player->MainTools3->transform().localScale();
            // 1 + 4 levels × 0.025 = 1.1 on each axis.
            expectNear(grown, ef::Vec3(1.1f));
            expectNear(rig.tool(2).transform().localScale(), ef::Vec3(1.1f));
            const ef::Vec3 first = rig.player->BulletSpanwPoint[0]->transform().position();
            expectNear(rig.player->BulletSpanwPoint[1]->transform().position(), first);
            // transformPoint() uses the tool's scale as it is after the growth, so the point's
            // local offset is stretched with the tool. The 0.1 is added afterwards in world space
            // and is not scaled.
            const ef::Vec3 grownA = rig.tool(2).transform().transformPoint({0.3f, 1.0f, 0.5f});
            expectNear(first, grownA + ef::Vec3(0.0f, 0.0f, 0.1f));
        }
    }
}

// Gathering would bring the second spawn point to the first, so the second one is watched. Level
// 10 with tool 1 only grows that tool, by 10 × 0.025 = 0.25.
TEST(PlayerSetUp, OtherToolsUpgradeLeavesTheSpawnPointsAlone) {
    PlayerRig rig;
    rig.prefs().setInt(prefkeys::ToolNumber, 1);
    rig.prefs().setInt(prefkeys::ScaleLevel, 10);
    const ef::Vec3 b = rig.player->BulletSpanwPoint[1]->transform().position();
    rig.start();
    expectNear(rig.player->BulletSpanwPoint[1]->transform().position(), b);
    expectNear(rig.tool(1).transform().localScale(), ef::Vec3(1.25f));
}

// Set-up has to go on after the missing material: the message is logged, the renderer still has
// the null material it had before, and the game reaches the start state. The log capture is
// created before start() so that it sees the message.
TEST(PlayerSetUp, SkinWithoutMaterialIsReportedAndTheBodyKeepsItsMaterial) {
    PlayerRig rig;
    rig.prefs().setInt(prefkeys::SelectedNumber, 12);
    ef::LogCapture log;
    rig.start();
    EXPECT_TRUE(log.contains("_mats has no material for skin 12"));
    EXPECT_EQ(rig.player->Playerskin[0]->sharedMaterial(), nullptr);
    EXPECT_EQ(rig.manager->gameState, GameManager::GameState::start);
}

// ---- steering and walking parameters ----

struct AxesCase {
    const char* name;
    ef::Vec2 axes;
    bool moves;
    // The larger of the two deflections without its sign: (-0.9, 0.3) gives 0.9. Equal deflections
    // leave the parameter at its last value.
    float speed;      // expected "Speed" after the frame
    // True when neither axis outweighs the other, which covers the stick at rest as well as an
    // exact diagonal.
    bool movingStop;  // expected "MovingStop"
};

// The player moves and turns only when the vertical axis is not zero; a purely horizontal push
// changes "Speed" but leaves the pose alone.
TEST(PlayerMovement, JoystickAxesDriveTurnMoveAndWalkingParameters) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case starts from a frame at (0, 0.7), so "Speed" is 0.7 unless the case changes it.
    const AxesCase cases[] = {
        {"horizontal only", {1.0f, 0.0f}, false, 1.0f, false},
        {"diagonal", {0.5f, 0.5f}, true, 0.7f, true},
        {"backwards", {0.0f, -1.0f}, true, 1.0f, false},
        {"mostly sideways", {-0.9f, 0.3f}, true, 0.9f, false},
        // The stick reads a NaN axis as rest; the controller would skip such a step on its own as well.
        {"vertical not a number", {0.5f, nan}, false, 0.7f, true},
    };
    for (const AxesCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.player->playerSpeed = 3.0f;
        rig.start();
        rig.world.input().next().moveAxes = {0.0f, 0.7f};
        rig.world.step(kStep);
        ASSERT_FLOAT_EQ(rig.animator(0).getFloat("Speed"), 0.7f);
        ef::Transform& pose = rig.playerEntity().transform();
        const ef::Vec3 before = pose.position();
        const ef::Quat turnedBefore = pose.rotation();

        rig.world.input().next().moveAxes = c.axes;
        rig.world.step(kStep);

        if (c.moves) {
            // The axes are used at their own length for the step and normalised only for the
            // facing. The diagonal case moves 0.5 × 3 × 0.02 = 0.03 along both x and z, so a
            // lighter push walks more slowly.
            const ef::Vec3 direction(c.axes.x, before.y, c.axes.y);
            expectNear(pose.position(), before + direction * 3.0f * kStep);
            expectNear(pose.forward(), glm::normalize(direction), 1e-4f);
        } else {
            expectNear(pose.position(), before);
            EXPECT_NEAR(glm::dot(pose.rotation(), turnedBefore), 1.0f, 1e-6f);
        }
        EXPECT_FLOAT_EQ(rig.animator(0).getFloat("Speed"), c.speed);
        EXPECT_EQ(rig.animator(0).getBool("MovingStop"), c.movingStop);
        EXPECT_EQ(rig.body->velocity(), ef::Vec3(0.0f)) << "steering sets the pose, not the velocity";
    }
}

// The direction is (horizontal, current height, vertical), here (0, 2, 1). At speed 1 for 0.02 s
// this moves the player 0.04 up and 0.02 forward.
TEST(PlayerMovement, HeightEntersTheDirection) {
    PlayerRig rig;
    rig.player->playerSpeed = 1.0f;
    rig.playerEntity().transform().setPosition({0.0f, 2.0f, 0.0f});
    rig.start();
    rig.world.input().next().moveAxes = {0.0f, 1.0f};
    rig.world.step(kStep);
    expectNear(rig.playerEntity().transform().position(), ef::Vec3(0.0f, 2.0f + 2.0f * kStep, kStep));
}

TEST(PlayerMovement, NearZeroDirectionStopsTheBodyAndStandsItUprightKeepingItsHeading) {
    PlayerRig rig;
    // With a dead zone the tiny deflection below would be read as rest and would not reach the
    // controller as a direction.
    rig.joystick->deadZone = 0.0f;
    ef::Transform& pose = rig.playerEntity().transform();
    // The pitch of 20 degrees has to go and the yaw of 30 has to stay.
    pose.setEulerAngles({20.0f, 30.0f, 0.0f});
    rig.start();
    rig.body->setVelocity({3.0f, 0.0f, 1.0f});
    rig.world.input().next().moveAxes = {0.0f, 1e-6f};
    rig.world.step(kStep);
    EXPECT_NEAR(glm::length(rig.body->velocity()), 0.0f, 1e-5f);
    expectNear(pose.up(), ef::kWorldUp, 1e-5f);
    EXPECT_NEAR(yawOf(pose), 30.0f, 1e-3f);
}

// One walking frame first gives "Speed" a value to be cleared. The stick stays pushed afterwards,
// so it is the game state alone that holds the player still. The timer is set by hand to 0.3 to
// show that it is neither advanced nor reset.
TEST(PlayerMovement, OutsideStartTheCharacterRestsWithoutSwingingAndTheIdleTimerStops) {
    for (const auto state : {GameManager::GameState::pause, GameManager::GameState::end}) {
        PlayerRig rig;
        rig.start();
        rig.world.input().next().moveAxes = {0.0f, 0.8f};
        rig.world.step(kStep);
        rig.manager->gameState = state;
        rig.player->t_time = 0.3f;
        const ef::Vec3 before = rig.playerEntity().transform().position();
        for (int frame = 0; frame < 3; ++frame) rig.world.step(kStep);
        EXPECT_EQ(rig.playerEntity().transform().position(), before);
        EXPECT_FLOAT_EQ(rig.animator(0).getFloat("Speed"), 0.0f);
        EXPECT_FALSE(rig.animator(0).getBool("MovingStop")) << "standing still in play is what strikes";
        EXPECT_FLOAT_EQ(rig.player->t_time, 0.3f);
    }
}

// Ten frames of 0.02 s make 0.2 s. A horizontal push does not move the player, yet it still resets
// the timer, and counting then begins again from zero.
TEST(PlayerMovement, IdleTimerCountsRestAndResetsOnAnyDeflection) {
    PlayerRig rig;
    rig.start();
    for (int frame = 0; frame < 10; ++frame) rig.world.step(kStep);
    EXPECT_NEAR(rig.player->t_time, 0.2f, 1e-5f);
    rig.world.input().next().moveAxes = {-0.4f, 0.0f};
    rig.world.step(kStep);
    EXPECT_EQ(rig.player->t_time, 0.0f);
    rig.world.input().next().moveAxes = {0.0f, 0.0f};
    rig.world.step(kStep);
    EXPECT_NEAR(rig.player->t_time, kStep, 1e-6f);
}

TEST(PlayerMovement, WalkingAnimatesTheSelectedModelOnly) {
    PlayerRig rig;
    rig.prefs().setInt(prefkeys::ToolNumber, 1);
    rig.start();
    rig.world.input().next().moveAxes = {0.0f, 1.0f};
    for (int frame = 0; frame < 3; ++frame) rig.world.step(kStep);
    EXPECT_TRUE(rig.animator(1).isInState("Walk"));
    EXPECT_FLOAT_EQ(rig.animator(0).getFloat("Speed"), 0.0f);
    rig.world.input().next().moveAxes = {0.0f, 0.0f};
    for (int frame = 0; frame < 2; ++frame) rig.world.step(kStep);
    // Stopping leaves the walk (standing still then strikes: Idle leads on to Strike).
    EXPECT_FALSE(rig.animator(1).isInState("Walk"));
}

// The bindings find the player's operations by name, so the strings must match the registered
// names exactly. They run inside pointerDown() and pointerUp(): no frame is stepped before the
// flag is checked.
TEST(PlayerControl, JoystickPressAndReleaseHoldTheControl) {
    PlayerRig rig;
    rig.joystick->onPress.push_back({rig.player, "PointerDown", {}});
    rig.joystick->onRelease.push_back({rig.player, "Pointerup", {}});
    rig.start();
    rig.joystick->pointerDown({100.0f, 100.0f});
    EXPECT_TRUE(rig.player->isPlayerForciing);
    rig.joystick->pointerUp();
    EXPECT_FALSE(rig.player->isPlayerForciing);
}

// ---- pushes ----

struct Pusher {
    // A Ref tests false once its entity has been destroyed, which is how the bullet test sees that
    // the bullet is gone.
    ef::Ref<ef::Entity> entity;
    // Only the entity is filled in, so a push in these tests can depend on nothing but that
    // entity, its tag and its heading.
    ef::Contact contact() const { return ef::Contact{entity.get(), nullptr, ef::Vec3(0.0f), ef::Vec3(0.0f)}; }
};

// Makes a bare entity without body or collider; the tests hand its contact straight to
// onContactBegin() instead of letting the simulation find it.
Pusher makePusher(PlayerRig& rig, const char* tag, float yawDegrees) {
    ef::Entity& e = rig.world.createEntity(tag);
    e.setTag(tag);
    e.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
    return Pusher{&e};
}

ef::Vec3 forwardAtYaw(float yawDegrees) {
    return ef::rotationFromEuler({0.0f, yawDegrees, 0.0f}) * ef::kWorldForward;
}

// An enemy pushes when three things hold together: more than 0.5 s of rest, the control not held
// and no push still running. Each refusing case breaks just one of them. A refused contact leaves
// the timer as it was, an accepted one sets it to zero and schedules "tr".
TEST(PlayerPush, EnemyPushesOnlyAfterMoreThanHalfASecondOfRestAndNotWhileHeldOrPushed) {
    struct Case {
        const char* name;
        float idle;
        bool forcing;
        bool pushed;
        bool pushes;
    };
    const Case cases[] = {
        {"idle exactly 0.5 s", 0.5f, false, false, false}, {"idle 0.51 s", 0.51f, false, false, true},
        {"just moved", 0.0f, false, false, false},         {"control held", 2.0f, true, false, false},
        {"already pushed", 2.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        rig.body->setMass(2.0f);
        rig.start();
        Pusher enemy = makePusher(rig, "Enemy", 90.0f);
        // Set after start() and with no frame in between, so the handler judges exactly these
        // values; a frame at rest would add 0.02 s and turn the 0.5 case into a push.
        rig.player->t_time = c.idle;
        rig.player->isPlayerForciing = c.forcing;
        rig.player->isPushedByEnemy = c.pushed;
        rig.player->onContactBegin(enemy.contact());
        if (c.pushes) {
            // The push is an impulse of 12 along the enemy's forward, so a mass of 2 gives a speed
            // of 6.
            expectNear(rig.body->velocity(), forwardAtYaw(90.0f) * 12.0f / 2.0f);
            EXPECT_TRUE(rig.player->isPushedByEnemy);
            EXPECT_EQ(rig.player->t_time, 0.0f);
            EXPECT_TRUE(rig.player->isInvoking("tr"));
        } else {
            EXPECT_EQ(rig.body->velocity(), ef::Vec3(0.0f));
            EXPECT_EQ(rig.player->t_time, c.idle);
            EXPECT_FALSE(rig.player->isInvoking("tr"));
        }
    }
}

TEST(PlayerPush, NextEnemyPushNeedsTheWindowToEndAndAnotherHalfSecondOfRest) {
    PlayerRig rig;
    rig.start();
    Pusher enemy = makePusher(rig, "Enemy", 0.0f);
    rig.player->t_time = 0.51f;
    rig.player->onContactBegin(enemy.contact());
    ASSERT_TRUE(rig.player->isPushedByEnemy);
    // Cleared so that a velocity still at zero later on proves that no second push came.
    rig.body->setVelocity(ef::Vec3(0.0f));

    rig.world.stepSeconds(0.44f, kStep);  // still pushed
    // Enough rest on its own, so only the running push can be what refuses this contact.
    rig.player->t_time = 0.6f;
    rig.player->onContactBegin(enemy.contact());
    EXPECT_EQ(rig.body->velocity(), ef::Vec3(0.0f));

    rig.world.stepSeconds(0.1f, kStep);  // the window has ended
    EXPECT_FALSE(rig.player->isPushedByEnemy);
    // Now the window is over and the rest is the only obstacle: exactly 0.5 s is still too little.
    rig.player->t_time = 0.5f;
    rig.player->onContactBegin(enemy.contact());
    EXPECT_EQ(rig.body->velocity(), ef::Vec3(0.0f));
    rig.world.step(kStep);  // rest goes on: 0.52 s
    rig.player->onContactBegin(enemy.contact());
    EXPECT_GT(rig.body->velocity().z, 0.0f);
}

TEST(PlayerPush, BulletsPushWhateverTheFlagsAndAreDestroyed) {
    PlayerRig rig;
    rig.start();
    // Each of these three values would be enough to refuse an enemy's push.
    rig.player->isPlayerForciing = true;
    rig.player->isPushedByEnemy = true;
    rig.player->t_time = 0.0f;
    Pusher bullet = makePusher(rig, "Bullet", -90.0f);
    rig.player->onContactBegin(bullet.contact());
    expectNear(rig.body->velocity(), forwardAtYaw(-90.0f) * 5.0f);
    EXPECT_TRUE(rig.player->isPushedByEnemy);
    EXPECT_TRUE(rig.player->isInvoking("tr"));
    // Destruction takes effect within a frame, so the reference is checked only after one step.
    rig.world.step(kStep);
    EXPECT_FALSE(bullet.entity);
}

TEST(PlayerPush, OtherContactsAreIgnored) {
    PlayerRig rig;
    rig.start();
    // Long rest and clear flags would let an enemy push, so it is the tag that makes the
    // difference here.
    rig.player->t_time = 3.0f;
    Pusher wall = makePusher(rig, "Untagged", 0.0f);
    rig.player->onContactBegin(wall.contact());
    EXPECT_EQ(rig.body->velocity(), ef::Vec3(0.0f));
    EXPECT_FALSE(rig.player->isPushedByEnemy);
    EXPECT_TRUE(wall.entity);
}

TEST(PlayerPush, BulletHitPushesAlongItsDirectionAndEachPushEndsWithTheFirstDelayedEnd) {
    PlayerRig rig;
    rig.start();
    rig.player->BulletHit({0.0f, 0.0f, -1.0f});
    expectNear(rig.body->velocity(), {0.0f, 0.0f, -5.0f});
    EXPECT_TRUE(rig.player->isPushedByEnemy);
    rig.world.stepSeconds(0.3f, kStep);
    rig.player->BulletHit({1.0f, 0.0f, 0.0f});
    rig.world.stepSeconds(0.22f, kStep);  // 0.52 s after the first push, 0.22 s after the second
    EXPECT_FALSE(rig.player->isPushedByEnemy);
    EXPECT_TRUE(rig.player->isInvoking("tr"));
}

// Here the physics step finds the contact and calls the handler itself, unlike the tests above
// that call it directly.
TEST(PlayerPush, EnemyBodyTouchingThePlayerInTheSimulationPushesIt) {
    PlayerRig rig;
    rig.world.module<ef::PhysicsWorld>();
    rig.start();
    rig.player->t_time = 1.0f;
    ef::Entity& enemy = rig.world.createEntity("Enemy");
    enemy.setTag("Enemy");
    // Placed behind the player and not turned, so its forward, along +z, points at the player.
    enemy.transform().setPosition({0.0f, 0.0f, -0.9f});
    auto& enemyBody = enemy.addComponent<ef::Rigidbody>();
    enemyBody.setKinematic(true);
    enemy.addComponent<ef::BoxCollider>();
    rig.world.step(kStep);
    EXPECT_TRUE(rig.player->isPushedByEnemy);
    EXPECT_GT(rig.body->velocity().z, 1.0f) << "pushed along the enemy's forward, away from it";
}

// ---- growth from a size pickup ----

TEST(PlayerGrowth, ScaleToolGrowsWidthAndHeightByATenthOfTheWidth) {
    PlayerRig rig;
    rig.prefs().setInt(prefkeys::ToolNumber, 1);
    rig.start();
    rig.player->ScaleTool();
    // The call sets the final scale at once, before any frame has run.
    expectNear(rig.tool(1).transform().localScale(), {1.1f, 1.1f, 1.0f});
    rig.world.step(kStep);  // the tween's first update delivers its start value
    expectNear(rig.tool(1).transform().localScale(), {1.0f, 1.0f, 1.0f});
    rig.world.stepSeconds(1.0f, kStep);
    expectNear(rig.tool(1).transform().localScale(), {1.1f, 1.1f, 1.0f});
    expectNear(rig.tool(0).transform().localScale(), {1.0f, 1.0f, 1.0f});
}

}  // namespace
