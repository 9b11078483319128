// Knock-outs at the three kinds of out-of-bounds objects, zone clearing, debris, the player's falls.

#include "match/LevelComplete.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "player/Bullet.h"
#include "tests/match/MatchFixture.h"

namespace {

using matchtest::MatchTest;

// Hands touches to the three handlers that knock enemies out and checks the state they share
// through GamePlay and GameManager: the wave list, the knock-out counter, the combo count and the
// debris. The handler methods are called directly except in the last test, where an enemy falls
// onto a real collider. Entities are destroyed only in the next world step, so a reference is
// checked for being empty after stepping. Knocking out the last listed enemy clears the zone,
// which is why several tests add an extra one that stays.
class KnockOut : public MatchTest {
protected:
    enum class Handler { OutCollider, Wall, Finish };

    // Delivers the touch of `other` to a handler of that kind, as its physics event would.
    void touch(Handler handler, ef::Entity& other) {
        // Each touch gets a new object, so nothing a handler remembers carries over from one touch
        // to the next.
        ef::Entity& object = world.createEntity("out");
        switch (handler) {
            case Handler::OutCollider:
                object.addComponent<OutCollider>().onContactBegin(touchBy(other));
                break;
            case Handler::Wall:
                object.addComponent<OutColiderWall>().onTriggerBegin(touchBy(other));
                break;
            case Handler::Finish:
                // The box is added first so that it is already on the object when LevelComplete
                // arrives; the player's touch at the finish turns that box into a trigger.
                object.addComponent<ef::BoxCollider>();
                object.addComponent<LevelComplete>().onContactBegin(touchBy(other));
                break;
        }
    }
};

TEST_F(KnockOut, TheThreeHandlersShareTheStepsAndDifferInComboHapticAndDebrisLifetime) {
    struct Case {
        const char* name;
        Handler handler;
        int combos;  // counted towards a combo
        int pulses;  // light haptic pulses
        float debrisSeconds;
    };
    const Case cases[] = {
        {"out-of-bounds collider", Handler::OutCollider, 1, 1, 3.0f},
        {"out-of-bounds wall", Handler::Wall, 0, 1, 1.0f},
        {"finish", Handler::Finish, 0, 0, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Combos and pulses are compared as absolute numbers and must start from zero in each
        // case. The knock-out counter keeps running, so it is compared with its value before the
        // touch.
        play->Combos = 0;
        vibrations.clear();
        ef::Entity& standing = enemy();
        ef::Entity& falling = enemy(2);
        // Leaves a call pending on the enemy, since a knock-out must cancel it at once and not
        // leave it to the later destruction.
        falling.getComponent<Enemy>()->invoke("setact", 0.5f);
        ef::Ref<ef::Entity> fallen = &falling;
        const int knockedOut = manager->NumberOfEnemey;

        touch(c.handler, falling);
        EXPECT_EQ(play->listEnemy.size(), 1u);
        EXPECT_EQ(play->listEnemy[0].get(), &standing);
        EXPECT_FALSE(falling.getComponent<Enemy>()->isInvoking("setact"));
        EXPECT_EQ(manager->NumberOfEnemey, knockedOut + 1);
        EXPECT_EQ(play->Combos, c.combos);
        EXPECT_EQ(static_cast<int>(vibrations.size()), c.pulses);
        if (c.pulses) {
            EXPECT_EQ(vibrations[0], UIFeedbackType::ImpactLight);
        }
        EXPECT_EQ(debrisCount("Debris"), 1);

        world.step();
        EXPECT_FALSE(fallen);
        // The debris is checked on both sides of its lifetime: for the wall's 1.0 s, it must still
        // be there after about 0.9 s and be gone after about 1.1 s.
        world.stepSeconds(c.debrisSeconds - 0.1f);
        EXPECT_EQ(debrisCount("Debris"), 1);
        world.stepSeconds(0.2f);
        EXPECT_EQ(debrisCount("Debris"), 0);

        world.destroy(standing);
        // Destroying the standing enemy directly is not a knock-out, so the list is emptied by
        // hand; the next case expects exactly one enemy left in it.
        play->listEnemy.clear();
        world.stepSeconds(2.5f);  // any combo window and banner run out
    }
}

TEST_F(KnockOut, DebrisTakesTheEnemysKindAndSkinAndThrowsTheFirstThirdOfItsPieces) {
    enemy();  // keeps the wave from clearing
    ef::Entity& big = enemy(3, true);
    touch(Handler::Wall, big);
    EXPECT_EQ(debrisCount("BigDebris"), 1);
    EXPECT_EQ(debrisMaterial->getTexture("_MainTex"), skins[3]);

    ef::Entity& plain = enemy(1);
    plain.transform().setPosition({5, 2, 0});
    touch(Handler::Wall, plain);
    // Both kinds of debris use the same material in this fixture, so skin 1 has to replace the
    // skin 3 left by the big enemy.
    EXPECT_EQ(debrisMaterial->getTexture("_MainTex"), skins[1]);
    ef::Entity* debris = world.findByName("Debris");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->transform().position(), ef::Vec3(5, 2, 0));

    world.step();  // the burst acts over the next physics step
    for (int j = 0; j < debris->childCount(); ++j) {
        SCOPED_TRACE(j);
        const float rise = debris->child(j)->getComponent<ef::Rigidbody>()->velocity().y;
        if (j < 3) {
            EXPECT_GT(rise, 5.0f);  // 2000 N for one step on 4 kg, less a step of gravity
        } else {
            EXPECT_LT(rise, 0.0f);  // just falls
        }
    }
}

TEST_F(KnockOut, AnEnemyTouchingTwoOutOfBoundsObjectsInOneStepIsKnockedOutOnce) {
    enemy();
    ef::Entity& e = enemy();
    touch(Handler::OutCollider, e);
    // The enemy still exists at this point because no step has run since the first touch. The
    // second handler must notice that it is already out, or the counter would reach 2 and a second
    // set of debris would appear.
    touch(Handler::Wall, e);
    EXPECT_EQ(manager->NumberOfEnemey, 1);
    EXPECT_EQ(debrisCount("Debris"), 1);
}

TEST_F(KnockOut, TheLastEnemyOfAWaveClearsTheZoneWhoeverKnocksItOut) {
    for (Handler handler : {Handler::OutCollider, Handler::Wall, Handler::Finish}) {
        SCOPED_TRACE(static_cast<int>(handler));
        play->EnvironmentNumber = 1;
        play->RoundNumber = 1;  // coins of group 1 + 2 × 1
        ef::Entity& coins = *play->CoinsGroup[3];
        // The coins are switched off again for each handler, because the clear in the previous
        // pass switched them on.
        for (int i = 0; i < 3; ++i) coins.child(i)->setActive(false);
        ef::Entity& first = enemy();
        ef::Entity& last = enemy();
        touch(handler, first);
        EXPECT_FALSE(play->ZoneClearedImg->activeSelf());
        touch(handler, last);
        EXPECT_TRUE(play->ZoneClearedImg->activeSelf());
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(coins.child(i)->activeSelf());
        // Group 2 belongs to the same environment in round 0, 0 + 2 × 1, and its coins must stay
        // hidden.
        EXPECT_FALSE(play->CoinsGroup[2]->child(0)->activeSelf());
        // Outlasts the banner's 1.5 s, so the next handler starts with it hidden.
        world.stepSeconds(1.6f);
        EXPECT_FALSE(play->ZoneClearedImg->activeSelf());
    }
}

TEST_F(KnockOut, TheBannerHidesOneAndAHalfSecondsAfterTheFirstClearEvenIfAnotherFollows) {
    play->ZoneClearedMsg();
    world.stepSeconds(1.0f);
    // The second clear comes at 1.0 s. The banner is still up at 1.45 s and gone at 1.55 s,
    // whereas a restarted timer would keep it until 2.5 s.
    play->ZoneClearedMsg();
    world.stepSeconds(0.45f);
    EXPECT_TRUE(play->ZoneClearedImg->activeSelf());
    world.stepSeconds(0.1f);
    EXPECT_FALSE(play->ZoneClearedImg->activeSelf());
}

TEST_F(KnockOut, ThePlayerFallingOutFailsTheLevelAndDisappears) {
    ef::Entity& body = world.createEntity("Player");
    body.setTag("MainPlayer");
    ef::Ref<ef::Entity> player = &body;
    touch(Handler::OutCollider, body);
    EXPECT_TRUE(panelActive(2));
    EXPECT_FALSE(panelActive(0));
    EXPECT_EQ(manager->gameState, GameManager::GameState::end);
    world.step();
    EXPECT_FALSE(player);
}

TEST_F(KnockOut, AMissileIsDestroyedAtTheEdgeButTheToolIsNot) {
    enemy();
    ef::Entity& missile = world.createEntity("Missile");
    missile.setTag("Weapon");
    // Both objects carry the Weapon tag, so the tag alone does not decide; what sets the missile
    // apart is its Bullet component of type Missle.
    missile.addComponent<Bullet>()._typeweapon = Bullet::TypeofWeapon::Missle;
    ef::Entity& tool = world.createEntity("Tool");
    tool.setTag("Weapon");
    ef::Ref<ef::Entity> missileRef = &missile, toolRef = &tool;
    touch(Handler::OutCollider, missile);
    touch(Handler::OutCollider, tool);
    world.step();
    EXPECT_FALSE(missileRef);
    EXPECT_TRUE(toolRef);
    EXPECT_EQ(manager->NumberOfEnemey, 0);
    EXPECT_EQ(play->listEnemy.size(), 1u);
}

TEST_F(KnockOut, ThePlayerAtTheFinishWinsAndTheFinishStopsKnockingOut) {
    ef::Entity& body = world.createEntity("Player");
    body.setTag("MainPlayer");
    ef::Entity& finish = world.createEntity("Finish");
    auto& collider = finish.addComponent<ef::BoxCollider>();
    auto& handler = finish.addComponent<LevelComplete>();
    // This enemy is never touched, so an empty list afterwards can only come from the level end.
    enemy();
    handler.onContactBegin(touchBy(body));
    // As a trigger the box no longer produces solid contacts, and those are what the finish's
    // knock-outs depend on.
    EXPECT_TRUE(collider.isTrigger());
    EXPECT_EQ(manager->gameState, GameManager::GameState::end);
    EXPECT_TRUE(play->listEnemy.empty());  // the remaining wave is cleared by the level end
}

TEST_F(KnockOut, AnEnemyFallingOntoAnOutOfBoundsColliderIsKnockedOutByThePhysics) {
    ef::Entity& ground = world.createEntity("OutOfBounds");
    ground.transform().setPosition({0, -10, 0});
    ground.addComponent<ef::BoxCollider>().setSize({40, 1, 40});
    ground.addComponent<OutCollider>();
    enemy();
    ef::Entity& e = enemy();
    // The slab's top is at -10 + 0.5 = -9.5. A fall of 2 m takes about 0.64 s at normal gravity,
    // so at 0.9 s the hit has happened and the one-second combo window is still open.
    e.transform().setPosition({0, -7, 0});
    e.addComponent<ef::Rigidbody>();
    e.addComponent<ef::SphereCollider>();
    world.stepSeconds(0.9f);  // a fall of 2 m, and less than a combo window after it
    EXPECT_EQ(manager->NumberOfEnemey, 1);
    EXPECT_EQ(play->Combos, 1);
    EXPECT_TRUE(play->isComboTimeRunniing);
    EXPECT_EQ(play->listEnemy.size(), 1u);
}

}  // namespace
