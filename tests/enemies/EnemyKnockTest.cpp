// Hits and their impulses, contact stops, recovery timing, TT, and enemies thrown off the arena.

#include <gtest/gtest.h>

#include <optional>

#include "state/PrefKeys.h"
#include "tests/enemies/EnemyArena.h"

using enemytest::EnemyArena;
using enemytest::EnemyKind;

namespace {

// Records when the contacts of its entity with a tagged object begin and end (clock time, seconds).
class ContactClock : public ef::ComponentOf<ContactClock> {
public:
    static void describe(ef::TypeBuilder<ContactClock>& t) { t.name("ContactClock"); }
    // Tag a touched object must carry to be counted. A test that watches for something else sets
    // it before the contact, as the rolling-enemy test does with "Enemy".
    std::string tag = "Weapon";
    // Empty until the first matching contact and never overwritten after it, so a contact that
    // breaks and forms again keeps its original start.
    std::optional<double> firstBegin;
    // Overwritten at each matching end. If the contact flickers, the time kept is that of the
    // latest end, and it is read only once it has a value.
    std::optional<double> lastEnd;
    void onContactBegin(const ef::Contact& c) override {
        if (c.other && c.other->hasTag(tag) && !firstBegin) firstBegin = world().clock().time();
    }
    void onContactEnd(const ef::Contact& c) override {
        if (c.other && c.other->hasTag(tag)) lastEnd = world().clock().time();
    }
};

// Whether the enemy is knocked: fall set, agent off, pace 0.
void expectKnocked(Enemy& enemy) {
    EXPECT_TRUE(enemy.fall);
    EXPECT_FALSE(enemy.NM->enabled());
    EXPECT_EQ(enemy.anim->getFloat("Speed"), 0.0f);
}

// Steps frames until `done` holds; returns the clock time then (or nothing after `seconds`).
template <class Done>
std::optional<double> timeWhen(EnemyArena& arena, Done done, float seconds) {
    // The condition is looked at only after a step, so one that already holds still costs a frame,
    // and the time returned is at most one frame later than the change itself. 3.0 seconds gives
    // up after 180 frames.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        arena.world.step();
        if (done()) return arena.world.clock().time();
    }
    return std::nullopt;
}

}  // namespace

TEST(EnemyHit, ImpulsesFollowTheTableAndTheSavedPowerLevel) {
    enum class Op { Missile, BigObject };
    struct Case {
        Op op;
        bool forcebool;
        int power;
        float forward;  // newton-seconds along the hitter's forward
        float up;       // newton-seconds along the hitter's up
    };
    // Two rows grow by 0.1 per power level in both directions: the missile with forcebool from 6
    // and 3, the big object without it from 0.5 and 0.25. At level 3 the latter gives 0.5 + 0.3 =
    // 0.8 and 0.25 + 0.3 = 0.55. The other two combinations ignore the level, which is why they
    // repeat their values at 0 and 10.
    const Case cases[] = {
        {Op::Missile, true, 0, 6.0f, 3.0f},     {Op::Missile, true, 3, 6.3f, 3.3f},
        {Op::Missile, true, 10, 7.0f, 4.0f},    {Op::Missile, false, 0, 8.0f, 6.5f},
        {Op::Missile, false, 10, 8.0f, 6.5f},   {Op::BigObject, true, 0, 0.75f, 0.6f},
        {Op::BigObject, true, 10, 0.75f, 0.6f}, {Op::BigObject, false, 0, 0.5f, 0.25f},
        {Op::BigObject, false, 3, 0.8f, 0.55f}, {Op::BigObject, false, 10, 1.5f, 1.25f},
    };
    constexpr float kMass = 2.0f;
    for (const Case& c : cases) {
        // A fresh arena per case, so that the velocity and knocked state left by one hit cannot
        // leak into the next.
        EnemyArena arena;
        Enemy& enemy = arena.spawn({3.0f, 0.0f, 0.0f}, {.mass = kMass});
        arena.world.stepFrames(2);
        ef::Entity& hitter = arena.world.createEntity("Hitter");
        hitter.transform().setEulerAngles({-30.0f, 90.0f, 10.0f});  // neither forward nor up is an axis
        arena.prefs.setInt(prefkeys::PowerLevel, c.power);

        // No frame is stepped between this reading and the one after the hit, so gravity, friction
        // and the agent add nothing and the difference is the impulse alone.
        const ef::Vec3 before = enemy.RBS->velocity();
        if (c.op == Op::Missile) {
            enemy.HitByMissle(hitter, c.forcebool);
        } else {
            enemy.HitByBigObject(hitter, c.forcebool);
        }
        const ef::Vec3 change = enemy.RBS->velocity() - before;
        // An impulse changes velocity by its size over the mass: a missile with forcebool at level
        // 3 gives 6.3 / 2 = 3.15 m/s along forward and 3.3 / 2 = 1.65 m/s along up.
        const ef::Vec3 expected =
            (hitter.transform().forward() * c.forward + hitter.transform().up() * c.up) / kMass;
        EXPECT_LT(glm::distance(change, expected), 1e-5f)
            << (c.op == Op::Missile ? "missile" : "big object") << " forcebool " << c.forcebool << " power "
            << c.power;
        expectKnocked(enemy);
        // The flag stays set until the next frame consumes it; that frame is what schedules the
        // recovery.
        EXPECT_TRUE(enemy.hit);
    }
}

TEST(EnemyHit, TrapsPushAlongTheEnemysOwnUpAndRightWhateverTheTrapsTurn) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({3.0f, 0.0f, 4.0f}, {.mass = 4.0f});
    arena.world.stepFrames(2);  // it has turned towards the player
    ef::Entity& trap = arena.world.createEntity("Trap");
    // Turned about all three axes, so a push taken from the trap's own directions would miss the
    // expected vector.
    trap.transform().setEulerAngles({45.0f, 10.0f, 70.0f});
    const ef::Vec3 before = enemy.RBS->velocity();
    enemy.HitByTraps(trap);
    // 1.2 newton-seconds on 4 kg is 0.3 m/s along each of the two directions. They are read from
    // the enemy after it has turned, not from the world axes.
    const ef::Vec3 expected = (enemy.transform().up() + enemy.transform().right()) * (1.2f / 4.0f);
    EXPECT_LT(glm::distance(enemy.RBS->velocity() - before, expected), 1e-5f);
    expectKnocked(enemy);
}

TEST(EnemyHit, ThePowerLevelIsReadAtEachHit) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({3.0f, 0.0f, 0.0f});
    ef::Entity& hitter = arena.world.createEntity("Hitter");
    arena.world.step();
    arena.prefs.setInt(prefkeys::PowerLevel, 3);
    ef::Vec3 before = enemy.RBS->velocity();
    enemy.HitByBigObject(hitter, false);
    // The hitter is unturned, so its forward is +z and this component shows the forward impulse
    // alone: 0.5 + 3 * 0.1 = 0.8.
    EXPECT_NEAR((enemy.RBS->velocity() - before).z, 0.8f, 1e-5f);
    arena.prefs.setInt(prefkeys::PowerLevel, 10);
    // Read again because the first hit's velocity is still there; against the old value the
    // difference would be 0.8 + 1.5.
    before = enemy.RBS->velocity();
    enemy.HitByBigObject(hitter, false);
    EXPECT_NEAR((enemy.RBS->velocity() - before).z, 1.5f, 1e-5f);
}

TEST(EnemyRecovery, AHitEnemyComesBackTwoSecondsAfterTheFrameThatConsumedTheHit) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({4.0f, 0.0f, 0.0f}, {.mass = 4.0f});
    arena.world.stepFrames(2);
    // The enemy stands in for the trap, which works because the push does not depend on the trap's
    // turn.
    enemy.HitByTraps(enemy.entity());
    enemy.HitByTraps(enemy.entity());  // several hits in one frame: one recovery
    arena.world.step();
    const double consumed = arena.world.clock().time();
    EXPECT_FALSE(enemy.hit);
    EXPECT_TRUE(enemy.isInvoking("setact"));
    const auto back = timeWhen(
        arena, [&] { return !enemy.fall; }, 3.0f);
    ASSERT_TRUE(back.has_value());
    // The recovery is noticed on whole frames, hence a tolerance of one frame plus a little for
    // rounding.
    EXPECT_NEAR(*back - consumed, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(enemy.NM->enabled());
    // Had each hit scheduled its own recovery, a second call could still be waiting here.
    EXPECT_FALSE(enemy.isInvoking("setact"));
    arena.world.step();
    EXPECT_EQ(enemy.anim->getFloat("Speed"), 1.0f);
}

TEST(EnemyRecovery, HitsInTwoFramesComeBackAfterTheFirst) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({4.0f, 0.0f, 0.0f}, {.mass = 4.0f});
    arena.world.stepFrames(2);
    enemy.HitByTraps(enemy.entity());
    arena.world.step();
    const double first = arena.world.clock().time();
    // Puts the second hit about halfway through the first one's two seconds, so the two recoveries
    // fall due about a second apart.
    arena.run(1.0f);
    enemy.HitByTraps(enemy.entity());
    arena.world.step();
    const auto back = timeWhen(
        arena, [&] { return !enemy.fall; }, 3.0f);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back - first, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(enemy.isInvoking("setact"));  // the second one is still to come, and changes nothing
}

TEST(EnemyRecovery, TTCancelsEveryPendingCallAndSchedulesOneRecovery) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({4.0f, 0.0f, 0.0f}, {.mass = 4.0f});
    arena.world.stepFrames(2);
    enemy.HitByTraps(enemy.entity());
    arena.world.step();
    arena.run(1.0f);
    enemy.TT();
    // No step lies between TT and this reading, so it is the moment from which the new two seconds
    // count. The old recovery would have come about one second after it, and the check below would
    // fail.
    const double restarted = arena.world.clock().time();
    const auto back = timeWhen(
        arena, [&] { return !enemy.fall; }, 3.0f);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back - restarted, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_FALSE(enemy.isInvoking("setact"));
}

TEST(EnemyRecovery, TTRestartsAGunEnemysShotRhythm) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({1.0f, 0.0f, 0.0f}, {.gun = true, .agentSpeed = 0.0f});
    arena.world.step();
    ASSERT_EQ(arena.bullets().size(), 1u);
    arena.run(1.0f);
    enemy.TT();
    EXPECT_FALSE(enemy.isInvoking("Shootbullet"));
    arena.world.step();  // still in range: it fires at once
    EXPECT_EQ(arena.bullets().size(), 2u);
    // The shot after TT is followed by silence at 1.9 s and by another shot by 2.1 s, which
    // brackets an interval of two seconds counted from the restart.
    arena.run(1.9f);
    EXPECT_EQ(arena.bullets().size(), 2u);
    arena.run(0.2f);
    EXPECT_EQ(arena.bullets().size(), 3u);
}

TEST(EnemyRecovery, CsetactCancelsTheRecoveryAndTheShots) {
    EnemyArena arena;
    Enemy& enemy = arena.spawn({1.0f, 0.0f, 0.0f}, {.gun = true, .agentSpeed = 0.0f});
    arena.world.step();
    enemy.HitByTraps(enemy.entity());
    arena.world.step();
    ASSERT_TRUE(enemy.isInvoking("setact"));
    ASSERT_TRUE(enemy.isInvoking("Shootbullet"));
    enemy.Csetact();
    EXPECT_FALSE(enemy.isInvoking("setact"));
    EXPECT_FALSE(enemy.isInvoking("Shootbullet"));
    // Longer than the two-second recovery and the two-second shot interval, so either call would
    // have run by now if it had survived.
    arena.run(3.0f);
    EXPECT_TRUE(enemy.fall);
    EXPECT_EQ(arena.bullets().size(), 1u);
}

// ---- contacts ----

TEST(EnemyContact, TheToolStopsTheEnemyWithoutAnImpulseAndItResumesTwoSecondsAfterTheContactEnds) {
    EnemyArena arena(20.0f, {0.0f, 0.0f, 8.0f});
    Enemy& enemy = arena.spawn({0.0f, 0.0f, 0.0f}, {.agentSpeed = 0.0f, .mass = 50.0f});
    auto& clock = enemy.entity().addComponent<ContactClock>();
    arena.world.stepFrames(2);

    ef::Entity& tool = arena.world.createEntity("Tool");
    tool.setTag("Weapon");
    // The box spans z from 0.2 to 0.8 and the enemy's capsule reaches 0.3 from its axis, so they
    // overlap by 0.1 and a contact begins without either one moving.
    tool.transform().setPosition({0.0f, 0.9f, 0.5f});
    tool.addComponent<ef::Rigidbody>().setKinematic(true);
    tool.addComponent<ef::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
    ASSERT_TRUE(timeWhen(
        arena, [&] { return clock.firstBegin.has_value(); }, 1.0f));
    expectKnocked(enemy);
    EXPECT_FALSE(enemy.hit);
    // A contact stop does not go through the hit flag, so no recovery is counting down while the
    // tool still touches; it is scheduled when the contact ends.
    EXPECT_FALSE(enemy.isInvoking("setact"));

    tool.transform().setPosition({0.0f, 0.9f, 5.0f});
    ASSERT_TRUE(timeWhen(
        arena, [&] { return clock.lastEnd.has_value(); }, 1.0f));
    EXPECT_TRUE(enemy.isInvoking("setact"));
    const auto back = timeWhen(
        arena, [&] { return !enemy.fall; }, 3.0f);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back - *clock.lastEnd, 2.0, 1.0 / 60.0 + 1e-6);
    EXPECT_TRUE(enemy.NM->enabled());
}

TEST(EnemyContact, AKnockedEnemyStopsTheOneItRollsIntoButAChasingOneDoesNot) {
    for (const bool knocked : {true, false}) {
        EnemyArena arena(20.0f, {0.0f, 0.0f, 9.0f});
        Enemy& rolling = arena.spawn({-2.0f, 0.0f, 0.0f}, {.agentSpeed = 0.0f});
        Enemy& standing = arena.spawn({0.0f, 0.0f, 0.0f}, {.agentSpeed = 0.0f});
        auto& clock = standing.entity().addComponent<ContactClock>();
        clock.tag = "Enemy";
        arena.world.stepFrames(2);
        if (knocked) {
            // Set by hand instead of through a hit, which would add an impulse of its own and
            // schedule a recovery for the rolling enemy.
            rolling.fall = true;
            rolling.NM->setEnabled(false);
        } else {
            rolling.NM->setEnabled(false);  // only so that the push is not undone; fall stays false
        }
        // The axes are 2 apart and each capsule has a radius of 0.3, leaving a gap of 1.4 that
        // takes about half a second at this speed, well inside the two seconds allowed.
        rolling.RBS->setVelocity({3.0f, 0.0f, 0.0f});
        ASSERT_TRUE(timeWhen(
            arena, [&] { return clock.firstBegin.has_value(); }, 2.0f))
            << "knocked " << knocked;
        EXPECT_EQ(standing.fall, knocked);
        EXPECT_EQ(standing.NM->enabled(), !knocked);
        EXPECT_FALSE(standing.hit);
        // In the second round the standing enemy was never stopped, so there is no recovery to
        // time.
        if (!knocked) continue;
        arena.run(0.5f);
        EXPECT_TRUE(standing.fall);  // still touching: no recovery yet
        rolling.transform().setPosition({-6.0f, 0.0f, 0.0f});
        ASSERT_TRUE(timeWhen(
            arena, [&] { return clock.lastEnd.has_value(); }, 3.0f));
        const auto back = timeWhen(
            arena, [&] { return !standing.fall; }, 3.0f);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back - *clock.lastEnd, 2.0, 1.0 / 60.0 + 1e-6);
    }
}

// ---- off the arena ----

TEST(EnemyOffArena, AThrownEnemyFallsBesideTheArenaAndNeverGetsItsAgentBack) {
    EnemyArena arena(20.0f);
    Enemy& enemy = arena.spawn({8.5f, 0.0f, 0.0f});
    arena.world.stepFrames(2);
    ef::Entity& missile = arena.world.createEntity("Missile");
    missile.transform().setPosition({7.5f, 0.5f, 0.0f});
    missile.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward: +x, out of the arena
    enemy.HitByMissle(missile, true);
    // Taken right after the hit, while the enemy is still over the arena, to show at the end that
    // no later destination replaced it.
    const std::optional<ef::Vec3> heading = enemy.NM->destination();

    bool agentEverOn = false;
    // Five seconds run well past the two-second recovery, the moment at which an enemy on the
    // arena gets its agent back.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        arena.world.step();
        // Gathered over all frames, so that an agent switched on for a single frame is caught too.
        agentEverOn = agentEverOn || enemy.NM->enabled() || enemy.NM->isOnNavMesh();
        // Moves the player about a second in, so a destination set after the recovery would differ
        // from the recorded one.
        if (frame == 60) arena.playerEntity->transform().setPosition({-3.0f, 0.0f, 2.0f});
    }
    EXPECT_FALSE(agentEverOn);
    const ef::Vec3 at = enemy.transform().position();
    EXPECT_GT(at.x, arena.halfSide);
    EXPECT_LT(at.y, -10.0f);
    // Recovered in name: it chases in place, facing the player, at its pace, without a new destination.
    EXPECT_FALSE(enemy.fall);
    EXPECT_EQ(enemy.anim->getFloat("Speed"), 1.0f);
    EXPECT_EQ(enemy.NM->destination(), heading);
    // The direction keeps its height difference: the enemy is more than 10 below the player by now
    // and must look steeply up at it. A dot product above 0.9999 allows less than one degree of
    // error.
    const ef::Vec3 toPlayer = glm::normalize(ef::Vec3(-3.0f, 0.0f, 2.0f) - at);
    EXPECT_GT(glm::dot(enemy.transform().forward(), toPlayer), 0.9999f);
}
