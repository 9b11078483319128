// Striking traps (boxes per kind, only while the clip plays, every physics step), pressure pads (clips and
// sinking for the player only, rising from where they got to) and balls released by the player.

#include <gtest/gtest.h>

#include "enemies/BallThrow.h"
#include "enemies/GlovesAnimationPlay.h"
#include "enemies/Traps.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/enemies/EnemyArena.h"
#include "tests/support/FailureText.h"

using enemytest::EnemyArena;

namespace {

constexpr float kHitImpulse = 1.2f;  // newton-seconds along the enemy's right per trap hit

// Clips for traps and pads: "Swing" loops, "Once" plays 0.1 s and stops.
std::shared_ptr<ef::AnimatorController> trapClips() {
    ef::AnimatorControllerBuilder b("Trap");
    b.clip(ef::AnimationClip("Swing", 1.0f, true));
    b.clip(ef::AnimationClip("Once", 0.1f, false));
    auto result = b.build();
    EXPECT_TRUE(result.ok()) << eftest::failureOf(result);
    return result.value();
}

ef::ClipPlayer& addClipPlayer(ef::Entity& e, std::string clip = "Swing") {
    auto& player = e.addComponent<ef::ClipPlayer>();
    player.clips = trapClips();
    player.defaultClip = std::move(clip);
    return player;
}

Traps& addTrap(EnemyArena& arena, Traps::trapType kind, ef::Vec3 at, float yawDegrees = 0.0f) {
    ef::Entity& e = arena.world.createEntity("Trap");
    e.transform().setPositionAndRotation(at, ef::rotationFromEuler({0.0f, yawDegrees, 0.0f}));
    Traps& trap = e.addComponent<Traps>();
    trap.tp = kind;
    trap._anim = &addClipPlayer(e);
    return trap;
}

// An enemy whose body keeps its height (frozen y): only the trap's impulses change its velocity.
Enemy& spawnHeld(EnemyArena& arena, ef::Vec3 feet) {
    Enemy& enemy = arena.spawn(feet);
    enemy.RBS->setConstraints(enemy.RBS->constraints() | ef::RigidbodyConstraints::FreezePositionY);
    return enemy;
}

// Hits counted from the impulse along the enemy's right (unturned: +x), for a body that started at rest.
float hitsOn(const Enemy& enemy) {
    return enemy.RBS->velocity().x / kHitImpulse;
}

}  // namespace

TEST(Traps, StrikeBoxesByKindAndPlace) {
    using K = Traps::trapType;
    struct Case {
        const char* name;
        K kind;
        float trapYaw;  // degrees
        ef::Vec3 feet;  // enemy position; its capsule spans 0.3 around the axis and 0..1.8 up
        bool playing;
        float expectedHits;
    };
    const Case cases[] = {
        {"rock hits nobody", K::Rock, 0.0f, {0.0f, 0.0f, 0.0f}, true, 0.0f},
        {"gloves, enemy at the centre", K::Gloves, 0.0f, {0.0f, 0.0f, 0.0f}, true, 1.0f},
        {"gloves, clip stopped", K::Gloves, 0.0f, {0.0f, 0.0f, 0.0f}, false, 0.0f},
        {"gloves, reaching in along x", K::Gloves, 0.0f, {2.25f, 0.0f, 0.0f}, true, 1.0f},
        {"gloves, beyond x", K::Gloves, 0.0f, {2.4f, 0.0f, 0.0f}, true, 0.0f},
        {"gloves, reaching in along z", K::Gloves, 0.0f, {0.0f, 0.0f, 2.0f}, true, 1.0f},
        {"gloves, beyond z", K::Gloves, 0.0f, {0.0f, 0.0f, 2.2f}, true, 0.0f},
        {"gloves turned 90: x reach is now 1.8", K::Gloves, 90.0f, {2.25f, 0.0f, 0.0f}, true, 0.0f},
        {"gloves turned 90: z reach is now 2", K::Gloves, 90.0f, {0.0f, 0.0f, 2.2f}, true, 1.0f},
        {"plate, enemy reaching into the slab", K::plate, 0.0f, {0.0f, 0.15f, 0.0f}, true, 1.0f},
        {"plate, enemy entirely above the slab", K::plate, 0.0f, {0.0f, 0.25f, 0.0f}, true, 0.0f},
        {"plate, reaching in at the side", K::plate, 0.0f, {2.9f, 0.0f, 0.0f}, true, 1.0f},
        {"plate, beyond the side", K::plate, 0.0f, {3.2f, 0.0f, 0.0f}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyArena arena(30.0f);
        Enemy& enemy = spawnHeld(arena, c.feet);
        Traps& trap = addTrap(arena, c.kind, {0.0f, 0.0f, 0.0f}, c.trapYaw);
        if (c.playing) {
            ASSERT_TRUE(trap._anim->play());
        }
        trap.onFixedUpdate(ef::Clock::kFixedStep);
        EXPECT_NEAR(hitsOn(enemy), c.expectedHits, 1e-4f);
        EXPECT_EQ(enemy.fall, c.expectedHits > 0.0f);
    }
}

TEST(Traps, EnemyWithTwoCollidersInTheBoxIsHitTwiceAndOthersAreLeftAlone) {
    EnemyArena arena(30.0f);
    Enemy& twoColliders = spawnHeld(arena, {0.5f, 0.0f, 0.0f});
    twoColliders.entity().addComponent<ef::SphereCollider>().setRadius(0.2f);
    ef::Entity& crate = arena.world.createEntity("Crate");  // untagged, in the box
    crate.transform().setPosition({-0.5f, 0.5f, 0.0f});
    crate.addComponent<ef::BoxCollider>();
    const ef::Vec3 playerBefore = arena.playerEntity->transform().position();  // the player stands in it too

    Traps& trap = addTrap(arena, Traps::trapType::Gloves, {0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(trap._anim->play());
    trap.onFixedUpdate(ef::Clock::kFixedStep);
    EXPECT_NEAR(hitsOn(twoColliders), 2.0f, 1e-4f);
    EXPECT_EQ(arena.playerEntity->transform().position(), playerBefore);
}

TEST(Traps, StrikesInEveryPhysicsStepWhileTheClipPlaysThenStops) {
    EnemyArena arena(30.0f);
    // Just above the floor and held at that height: nothing but the trap changes its velocity.
    Enemy& enemy = spawnHeld(arena, {0.0f, 0.05f, 0.0f});
    Traps& trap = addTrap(arena, Traps::trapType::Gloves, {0.0f, 0.0f, 0.0f});
    trap._anim->defaultClip = "Once";  // 0.1 s
    arena.world.step();                // the enemy joins the simulation at rest

    const std::uint64_t stepsBefore = arena.world.clock().fixedStepCount();
    ASSERT_TRUE(trap._anim->play());
    arena.world.stepSeconds(0.3f);
    EXPECT_FALSE(trap._anim->isPlaying());
    const float hits = hitsOn(enemy);
    const auto steps = static_cast<float>(arena.world.clock().fixedStepCount() - stepsBefore);
    // The clip's 0.1 s spans five or six physics steps (it stops in the animation slot of a frame); every
    // one of them hit, and none after.
    EXPECT_NEAR(hits, std::round(hits), 1e-3f);
    EXPECT_GE(hits, 5.0f);
    EXPECT_LE(hits, 6.0f);
    EXPECT_GT(steps, hits);
}

namespace {

// A pad at the origin (a trigger slab), two clip players for it, and a player and an enemy that walk on.
struct PadScene {
    EnemyArena arena{30.0f, {8.0f, 0.0f, 0.0f}};
    ef::World& world = arena.world;
    ef::Entity& pad = world.createEntity("Pad");
    GlovesAnimationPlay& gloves = pad.addComponent<GlovesAnimationPlay>();
    ef::ClipPlayer* left = nullptr;
    ef::ClipPlayer* right = nullptr;

    PadScene() {
        pad.transform().setPosition({0.0f, 0.1f, 0.0f});
        auto& slab = pad.addComponent<ef::BoxCollider>();
        slab.setSize({2.0f, 0.2f, 2.0f});
        slab.setTrigger(true);
        left = &addClipPlayer(world.createEntity("LeftGlove"));
        right = &addClipPlayer(world.createEntity("RightGlove"));
        gloves.Im = {left, right};
        // The arena's player is a kinematic body; give it a collider to step with.
        arena.playerEntity->addComponent<ef::CapsuleCollider>().setCenter({0.0f, 1.0f, 0.0f});
        world.step();
    }
    float padHeight() const { return pad.transform().position().y; }
};

}  // namespace

TEST(GlovesAnimationPlay, PlayerSinksThePadStartsItsClipsAndRaisesItOnLeaving) {
    PadScene s;
    s.arena.playerEntity->transform().setPosition({0.0f, 0.0f, 0.0f});
    s.world.stepSeconds(0.3f);
    EXPECT_TRUE(s.left->isPlaying());
    EXPECT_TRUE(s.right->isPlaying());
    EXPECT_NEAR(s.padHeight(), 0.1f - 0.06f, 1e-5f);

    s.arena.playerEntity->transform().setPosition({8.0f, 0.0f, 0.0f});
    s.world.stepSeconds(0.3f);
    EXPECT_NEAR(s.padHeight(), 0.1f, 1e-5f);
}

TEST(GlovesAnimationPlay, SteppingOffWhileStillSinkingLeavesThePadAboveItsRest) {
    PadScene s;
    constexpr float kFrame = ef::Clock::kFixedStep;  // one physics step per frame: events land predictably
    s.arena.playerEntity->transform().setPosition({0.0f, 0.0f, 0.0f});
    s.world.stepFrames(3, kFrame);  // enters in the first, sinks for two
    const float whenLeaving = s.padHeight();
    ASSERT_LT(whenLeaving, 0.1f - 0.01f);
    ASSERT_GT(whenLeaving, 0.1f - 0.05f) << "the sinking must still be under way";

    s.arena.playerEntity->transform().setPosition({8.0f, 0.0f, 0.0f});
    const std::uint64_t steps = s.world.clock().fixedStepCount();
    s.world.step(kFrame);
    ASSERT_EQ(s.world.clock().fixedStepCount(), steps + 1);
    s.world.stepSeconds(0.3f, kFrame);
    EXPECT_NEAR(s.padHeight(), whenLeaving + 0.06f, 1e-5f);
    EXPECT_GT(s.padHeight(), 0.1f + 0.01f);
}

TEST(GlovesAnimationPlay, AnEnemyOnThePadDoesNothing) {
    PadScene s;
    ef::Entity& walker = s.world.createEntity("Walker");
    walker.setTag("Enemy");
    walker.transform().setPosition({5.0f, 0.0f, 0.0f});
    walker.addComponent<ef::Rigidbody>().setKinematic(true);
    walker.addComponent<ef::CapsuleCollider>().setCenter({0.0f, 1.0f, 0.0f});
    s.world.step();
    walker.transform().setPosition({0.0f, 0.0f, 0.0f});
    s.world.stepSeconds(0.3f);
    EXPECT_FALSE(s.left->isPlaying());
    EXPECT_FALSE(s.right->isPlaying());
    EXPECT_EQ(s.padHeight(), 0.1f);
}

TEST(BallThrow, ThePlayerReleasesTheBallOnceAndItFalls) {
    EnemyArena arena(30.0f, {8.0f, 0.0f, 0.0f});
    arena.playerEntity->addComponent<ef::CapsuleCollider>().setCenter({0.0f, 1.0f, 0.0f});
    ef::Entity& ball = arena.world.createEntity("Ball");
    ball.transform().setPosition({0.0f, 3.0f, 0.0f});
    auto& body = ball.addComponent<ef::Rigidbody>();
    body.setKinematic(true);
    ball.addComponent<ef::SphereCollider>().setRadius(0.5f);
    auto& reach = ball.addComponent<ef::SphereCollider>();
    reach.setRadius(3.5f);  // down to the floor
    reach.setTrigger(true);
    ball.addComponent<BallThrow>()._rbody = &body;

    ef::Entity& walker = arena.world.createEntity("Walker");
    walker.setTag("Enemy");
    walker.transform().setPosition({-8.0f, 0.0f, 0.0f});
    walker.addComponent<ef::Rigidbody>().setKinematic(true);
    walker.addComponent<ef::CapsuleCollider>().setCenter({0.0f, 1.0f, 0.0f});

    ef::LogCapture log;
    arena.world.step();
    walker.transform().setPosition({0.0f, 0.0f, 1.0f});
    arena.world.stepSeconds(0.2f);
    EXPECT_TRUE(body.isKinematic()) << "only the player releases the ball";
    EXPECT_EQ(ball.transform().position().y, 3.0f);
    EXPECT_EQ(log.count("Tag\t"), 0);

    arena.playerEntity->transform().setPosition({0.0f, 0.0f, -1.0f});
    arena.world.stepSeconds(0.5f);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_LT(ball.transform().position().y, 2.5f) << "released to gravity";
    EXPECT_EQ(log.count("Tag\tMainPlayer"), 1);
}
