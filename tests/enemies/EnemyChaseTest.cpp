// Chasing the player, the kinds' paces, the gun enemy's range and shot rhythm, its bullets, and skins.

#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemyStatus.h"
#include "platform/core/Log.h"
#include "tests/enemies/EnemyArena.h"

using enemytest::EnemyArena;
using enemytest::EnemyKind;

namespace {

// Height is dropped and just x and z count, so an enemy whose origin sits slightly above or below
// the floor is measured the same.
float flatDistance(ef::Vec3 a, ef::Vec3 b) {
    return glm::length(ef::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

TEST(EnemyChase, EnemiesAroundThePlayerCloseInAndFaceIt) {
    EnemyArena arena;
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 1.0472f;  // 60 degrees apart
        enemies.push_back(&arena.spawn({7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)}, {}));
    }
    // Checked before the long run: an enemy off the navigation mesh has no way to chase, and the
    // failure would otherwise show up only as a distance eight seconds later.
    for (Enemy* enemy : enemies) ASSERT_TRUE(enemy->NM->isOnNavMesh());

    // At the default 2 m/s an enemy can cover 16 m in this time and the ring is 7 m out, which
    // leaves room for the crowd to slow itself down.
    arena.run(8.0f);
    for (Enemy* enemy : enemies) {
        const ef::Vec3 at = enemy->transform().position();
        // The bound is loose because six capsules of 0.3 m radius cannot share the player's spot
        // and have to settle around it.
        EXPECT_LT(flatDistance(at, arena.playerEntity->transform().position()), 2.0f)
            << "enemy stayed at " << at.x << ", " << at.z;
        EXPECT_FALSE(enemy->fall);
        EXPECT_TRUE(enemy->NM->enabled());
        // Facing the player's place at height 0 (the player stands at the origin).
        const ef::Vec3 toPlayer = glm::normalize(ef::Vec3(0.0f) - at);
        // A dot product of 0.9999 allows a little under one degree of error.
        EXPECT_GT(glm::dot(enemy->transform().forward(), toPlayer), 0.9999f);
    }
}

TEST(EnemyChase, FollowsAPlayerThatMovesAway) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({-6.0f, 0.0f, -6.0f}, {});
    arena.run(1.0f);
    // The player's body is kinematic, so this is a jump that nothing corrects afterwards. From the
    // start corner the way is about 17 m, and 10 s at 2 m/s gives 20 m.
    arena.playerEntity->transform().setPosition({6.0f, 0.0f, 6.0f});
    arena.run(10.0f);
    EXPECT_LT(flatDistance(enemy.transform().position(), {6.0f, 0.0f, 6.0f}), 2.0f);
    // Exact equality on purpose: the destination has to be the player's present position, not the
    // origin it was chasing during the first second.
    EXPECT_EQ(enemy.NM->destination().value(), ef::Vec3(6.0f, 0.0f, 6.0f));
}

TEST(EnemyChase, EachKindAnimatesAtItsOwnPace) {
    struct Case {
        EnemyKind kind;
        float pace;
        const char* state;
    };
    // The paces are all different, so a wrong choice of kind shows in the number as well as in the
    // animator state.
    const Case cases[] = {
        {{}, 1.0f, "Walk"},
        {{.runner = true}, 2.0f, "Run"},
        {{.gun = true}, 3.0f, "GunWalk"},
        {{.runner = true, .gun = true}, 2.0f, "Run"},  // a runner is never a gun enemy
    };
    for (const Case& c : cases) {
        // A fresh arena for each case, so that no knocked-out enemy from the case before stands in
        // the way.
        EnemyArena arena;
        Enemy& enemy = arena.spawn({5.0f, 0.0f, 0.0f}, c.kind);
        arena.world.stepFrames(3);
        EXPECT_EQ(enemy.anim->getFloat("Speed"), c.pace);
        EXPECT_EQ(enemy.anim->currentStateName(), c.state);
        // The knockout must set the pace back to 0 and leave the walking state, whichever kind the
        // enemy is.
        enemy.HitByTraps(enemy.entity());
        arena.world.stepFrames(2);
        EXPECT_EQ(enemy.anim->getFloat("Speed"), 0.0f);
        EXPECT_EQ(enemy.anim->currentStateName(), "Knocked");
    }
}

TEST(EnemyChase, WithoutThePlayerItStopsFacingAndFollowing) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({5.0f, 0.0f, 0.0f}, {.gun = true});
    arena.world.stepFrames(5);
    // Taken while the player still exists; the comparison at the end shows that the enemy stopped
    // turning once it was gone.
    const ef::Quat facing = enemy.transform().rotation();
    arena.world.destroy(*arena.playerEntity);
    arena.world.step();
    // 0.5 is none of the paces the kinds use (1, 2, 3, or 0 when knocked out), so it survives the
    // next second only if no code writes the parameter.
    enemy.anim->setFloat("Speed", 0.5f);
    // A raw pointer does not notice that its entity was destroyed, so it is cleared by hand.
    arena.playerEntity = nullptr;
    arena.run(1.0f);
    EXPECT_EQ(enemy.anim->getFloat("Speed"), 0.5f);  // nobody sets the pace any more
    EXPECT_TRUE(enemy.NM->enabled());
    EXPECT_LT(glm::length(enemy.transform().rotation() - facing), 1e-3f);
    EXPECT_TRUE(arena.bullets().empty());
}

// ---- the gun enemy ----

TEST(EnemyGun, FiresOnlyWhenThePlayerIsStrictlyNearerThanOneAndAHalfMetresIn3D) {
    struct Case {
        float across;  // metres along x from the player, on the floor
        float height;  // the player's height above the enemy, metres
        bool fires;
    };
    const Case cases[] = {
        {1.5f, 0.0f, false}, {1.49f, 0.0f, true}, {0.9f, 1.2f, false},  // 3D: 1.5 although 0.9 across
        {0.9f, 1.19f, true}, {3.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // The player is raised instead of the enemy, which has to stay on the floor's mesh; being
        // kinematic, the player holds that height without falling.
        EnemyArena arena(20.0f, {0.0f, c.height, 0.0f});
        // With an agent speed of 0 the enemy cannot walk into range, so the spawn distance is the
        // distance tested. For the pair 0.9 and 1.19 it is the root of 0.81 + 1.4161, about 1.492,
        // just inside the limit.
        Enemy& enemy = arena.spawn({c.across, 0.0f, 0.0f}, {.gun = true, .agentSpeed = 0.0f});
        arena.world.step();
        EXPECT_EQ(arena.bullets().size(), c.fires ? 1u : 0u)
            << "across " << c.across << ", height " << c.height;
        // Entering range both fires and schedules the next shot within the same frame.
        EXPECT_EQ(enemy.isInvoking("Shootbullet"), c.fires);
    }
}

TEST(EnemyGun, PlainAndRunnerEnemiesNeverFire) {
    // The second kind asks for a gun too, but spawn() leaves the gun flag off for a runner. At 1 m
    // both are well within firing range.
    for (const EnemyKind kind : {EnemyKind{}, EnemyKind{.runner = true, .gun = true}}) {
        EnemyArena arena;
        arena.spawn({1.0f, 0.0f, 0.0f}, kind);
        arena.run(3.0f);
        EXPECT_TRUE(arena.bullets().empty());
    }
}

TEST(EnemyGun, FiresEveryTwoSecondsInRangeAndStopsOutOfRange) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({1.0f, 0.0f, 0.0f}, {.gun = true, .agentSpeed = 0.0f});
    // The first shot comes in this frame, and the later ones count from it: 1.9 s is just short of
    // the second shot, 2.1 s just past it, and 4.1 s just past the third.
    arena.world.step();
    ASSERT_EQ(arena.bullets().size(), 1u);
    arena.run(1.9f);
    EXPECT_EQ(arena.bullets().size(), 1u);
    arena.run(0.2f);
    EXPECT_EQ(arena.bullets().size(), 2u);
    arena.run(2.0f);
    EXPECT_EQ(arena.bullets().size(), 3u);

    // Out of range the scheduled shot is dropped; back in range the first shot comes at once.
    arena.playerEntity->transform().setPosition({5.0f, 0.0f, 0.0f});
    arena.world.step();
    EXPECT_FALSE(enemy.isInvoking("Shootbullet"));
    // Longer than the two-second rhythm, so a shot still scheduled would show. The whole test
    // takes little over 7 s, less than a bullet's nine-second life, so the count never drops.
    arena.run(3.0f);
    EXPECT_EQ(arena.bullets().size(), 3u);
    arena.playerEntity->transform().setPosition({0.0f, 0.0f, 0.0f});
    arena.world.step();
    EXPECT_EQ(arena.bullets().size(), 4u);
}

TEST(EnemyGun, BulletLeavesTheMuzzleAlongTheEnemysForwardAndLivesNineSeconds) {
    EnemyArena arena;
    // Spawned facing the player, so that the first frame's turn towards it changes nothing.
    Enemy& enemy = arena.spawn({0.0f, 0.0f, -1.0f}, {.gun = true, .agentSpeed = 0.0f});
    // Turn the muzzle away from the enemy's forward: the push still follows the enemy, the pose the muzzle.
    enemy.SpawnPoint->transform().setLocalEulerAngles({0.0f, 30.0f, 0.0f});
    // The muzzle's pose is read before the frame that fires, to compare with where the bullet
    // appears.
    const ef::Vec3 muzzleAt = enemy.SpawnPoint->transform().position();
    const ef::Quat muzzleTurn = enemy.SpawnPoint->transform().rotation();
    arena.world.step();
    const auto fired = arena.bullets();
    ASSERT_EQ(fired.size(), 1u);
    ef::Entity& bullet = *fired[0];
    EXPECT_LT(glm::distance(bullet.transform().position(), muzzleAt), 1e-5f);
    EXPECT_LT(glm::length(bullet.transform().rotation() - muzzleTurn), 1e-5f);

    // A force of 200 over one physics step of 0.02 s on 0.5 kg: 8 m/s along the enemy's forward, once.
    const ef::Vec3 forward = enemy.transform().forward();
    arena.world.stepFrames(3);
    const ef::Vec3 expected = forward * (200.0f * 0.02f / enemytest::kBulletMass);
    // Compared again ten frames later: a force applied every step would have kept raising the
    // speed, and the template's bullet has no gravity to bend its path.
    EXPECT_LT(glm::distance(bullet.getComponent<ef::Rigidbody>()->velocity(), expected), 1e-3f);
    arena.world.stepFrames(10);
    EXPECT_LT(glm::distance(bullet.getComponent<ef::Rigidbody>()->velocity(), expected), 1e-3f);

    // Move the player out of range so no more bullets come, then wait out the first one's life.
    arena.playerEntity->transform().setPosition({0.0f, 0.0f, -9.0f});
    // Unlike the plain reference, this turns false once the entity is destroyed, so it can be
    // tested after the bullet's end.
    ef::Ref<ef::Entity> first = &bullet;
    // The frames already stepped since the shot come on top, yet the total stays below nine
    // seconds; the next 0.6 s carries it past.
    arena.run(8.5f);
    EXPECT_TRUE(first);
    arena.run(0.6f);
    EXPECT_FALSE(first);
}

TEST(EnemyGun, BulletStrikingTheToolIsDestroyedAndPushesThePlayerAlongItsFlight) {
    EnemyArena arena;
    // A kinematic body would ignore the push. Without gravity, the push is the only thing that
    // changes the velocity.
    arena.playerBody->setKinematic(false);
    arena.playerBody->setUseGravity(false);
    arena.playerBody->setMass(2.0f);
    ef::Entity& tool = arena.world.createEntity("Tool");
    // The tag is what sets the tool apart from the wall, which has the same shape and the same
    // distance from the player.
    tool.setTag("Weapon");
    tool.transform().setPosition({0.0f, 1.0f, 5.0f});
    tool.addComponent<ef::BoxCollider>().setSize({2.0f, 2.0f, 0.2f});
    ef::Entity& wall = arena.world.createEntity("Wall");
    wall.transform().setPosition({0.0f, 1.0f, -5.0f});
    wall.addComponent<ef::BoxCollider>().setSize({2.0f, 2.0f, 0.2f});

    // Launches a bullet without an enemy, so position, facing and velocity can be chosen
    // separately.
    auto fire = [&](ef::Vec3 at, ef::Vec3 eulerDegrees, ef::Vec3 velocity) {
        ef::Entity& bullet =
            arena.world.spawn(*arena.bulletTemplate, at, ef::rotationFromEuler(eulerDegrees));
        bullet.getComponent<ef::Rigidbody>()->setVelocity(velocity);
        return ef::Ref<ef::Entity>(&bullet);
    };
    // Flying towards the tool with its forward turned 20 degrees: the push follows the bullet's forward.
    const ef::Ref<ef::Entity> atTool = fire({0.0f, 1.0f, 3.0f}, {0.0f, 20.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    // Read now, because the bullet no longer exists after the run.
    const ef::Vec3 flight = atTool->transform().forward();
    const ef::Ref<ef::Entity> atWall = fire({0.0f, 1.0f, -3.0f}, {0.0f, 180.0f, 0.0f}, {0.0f, 0.0f, -10.0f});
    // Each bullet has less than 2 m to go at 10 m/s, so both have struck well before half a
    // second.
    arena.run(0.5f);
    EXPECT_FALSE(atTool);
    EXPECT_TRUE(atWall);
    // An impulse of 5 on 2 kg gives 2.5 m/s. The match also shows that the bullet at the wall
    // added nothing.
    EXPECT_LT(glm::distance(arena.playerBody->velocity(), flight * (5.0f / 2.0f)), 1e-4f);
}

// ---- skins and kinds ----

TEST(EnemySkin, MaterialSetAppliesTheSkinShowsTheGunOnlyOnGunEnemiesAndDoublesRunners) {
    struct Case {
        EnemyKind kind;
        int calls;
        float speedFactor;
        bool gunShown;
    };
    // Each call doubles a runner's speed again, so the factor is two to the power of the calls: 2
    // m/s becomes 4, 8, then 16. A caller that wants it doubled once must call once.
    const Case cases[] = {
        {{}, 1, 1.0f, false},
        {{.gun = true}, 1, 1.0f, true},
        {{.runner = true}, 1, 2.0f, false},
        {{.runner = true}, 2, 4.0f, false},
        {{.runner = true}, 3, 8.0f, false},
    };
    for (const Case& c : cases) {
        EnemyArena arena;
        Enemy& enemy = arena.spawn({5.0f, 0.0f, 0.0f}, c.kind, 3);  // spawn() makes the first call
        for (int i = 1; i < c.calls; ++i) enemy.MaterialSet(4);
        const int last = c.calls == 1 ? 3 : 4;
        EXPECT_EQ(enemy.MaterialNumber, last);
        EXPECT_EQ(enemy._meshRend->sharedMaterial(), arena.skins[static_cast<std::size_t>(last)]);
        EXPECT_FLOAT_EQ(enemy.NM->speed(), c.kind.agentSpeed * c.speedFactor);
        EXPECT_EQ(enemy.gun->activeSelf(), c.gunShown);
    }
}

TEST(EnemySkin, ANumberOutsideTheSkinsIsReportedAndLeavesTheSkin) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({5.0f, 0.0f, 0.0f}, {}, 2);
    // Started after the spawn, so the single entry expected below can come only from the rejected
    // call.
    ef::LogCapture capture;
    // The skins are numbered 0 to 4, so the count itself is the first number out of range.
    enemy.MaterialSet(enemytest::kSkinCount);
    EXPECT_EQ(enemy._meshRend->sharedMaterial(), arena.skins[2]);
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_NE(capture.entries()[0].message.find("material number 5"), std::string::npos);
    EXPECT_EQ(capture.entries()[0].context, "Enemy");
}

// ---- the status snapshot ----

TEST(EnemyStatusSnapshot, ListsLiveEnemiesWithTheirStateAndSkipsDestroyedOnes) {
    EnemyArena arena;
    Enemy& runner = arena.spawn({5.0f, 0.0f, 0.0f}, {.runner = true}, 2);
    Enemy& gunner = arena.spawn({-5.0f, 0.0f, 0.0f}, {.gun = true}, 4);
    Enemy& gone = arena.spawn({0.0f, 0.0f, 5.0f});
    arena.world.step();
    gunner.HitByBigObject(gunner.entity(), true);
    // No step follows before the snapshot, so the snapshot itself has to leave out an enemy that
    // was only just destroyed.
    arena.world.destroy(gone.entity());

    const std::vector<EnemyStatus> statuses = liveEnemyStatuses(arena.world);
    ASSERT_EQ(statuses.size(), 2u);
    // The entries come in spawn order: the runner first, then the gunner.
    EXPECT_EQ(statuses[0].position, runner.transform().position());
    EXPECT_TRUE(statuses[0].isRunninggEnemy);
    EXPECT_FALSE(statuses[0].isEnemyWithGun);
    EXPECT_EQ(statuses[0].MaterialNumber, 2);
    EXPECT_FALSE(statuses[0].fall);
    EXPECT_TRUE(statuses[0].agentEnabled);
    EXPECT_TRUE(statuses[0].onNavMesh);
    EXPECT_TRUE(statuses[1].isEnemyWithGun);
    EXPECT_EQ(statuses[1].MaterialNumber, 4);
    EXPECT_TRUE(statuses[1].fall);
    EXPECT_FALSE(statuses[1].agentEnabled);
    // Being knocked out switches the agent off, and a switched-off agent does not count as on the
    // mesh, although the enemy has not left the floor.
    EXPECT_FALSE(statuses[1].onNavMesh);
}
