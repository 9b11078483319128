// The strike cycle: normal and fever strikes, the window's length and hits, the lock-out after a fever
// strike, the missile volley, the Tool2 pieces, the front weapon follower, the strike state's hook and the
// strike button.

#include <gtest/gtest.h>

#include "platform/animation/AnimatorControllerBuilder.h"
#include "player/StrikeInput.h"
#include "player/Weapon.h"
#include "tests/player/StrikeArena.h"
#include "tests/support/FailureText.h"

namespace {

using strikefix::StrikeArena;
using strikefix::Tool;

// Drives a strike through the arena's player in a world stepped by hand, then reads what it did to
// the detector, camera, animator, enemies and missiles. A test calls build first, sets the meter
// if it wants a fever, then calls WeaponSize for a whole strike or BulletShoot for a volley alone.
// Immediate effects are checked before the next step; timed ones are checked by stepping to a
// moment on either side of the one they are due at. The times to keep in mind are 0.15 s for the
// launch, 0.5 s for the window and 0.75 s for the lock-out after a fever strike.
class StrikeCycle : public StrikeArena {};

struct FeverCase {
    float fill;
    bool fever;
};

// How CTest and the test log show a case.
void PrintTo(const FeverCase& c, std::ostream* out) {
    *out << "meter " << c.fill << (c.fever ? ", fever" : ", normal");
}

class FeverThreshold : public StrikeArena, public ::testing::WithParamInterface<FeverCase> {};

// One body serves both cases, so each expectation that differs picks its value by c.fever.
// Everything up to the vibration check is read before the world steps, which ties those effects to
// the WeaponSize call itself rather than to a later routine.
TEST_P(FeverThreshold, FullMeterMakesTheStrikeAFeverStrike) {
    const FeverCase c = GetParam();
    build(Tool::Tool1);
    // Any count other than 0 would do: it lets the check below tell a fever strike, which clears
    // the count, from a normal one, which leaves it at 7.
    manager->NumberOfEnemey = 7;
    meter->setFillAmount(c.fill);
    player->WeaponSize();

    EXPECT_TRUE(detector().isfire);
    EXPECT_EQ(player->forceBool, c.fever);
    EXPECT_EQ(player->isCount, c.fever);
    EXPECT_EQ(manager->NumberOfEnemey, c.fever ? 0 : 7);
    EXPECT_FLOAT_EQ(meter->fillAmount(), c.fever ? 0.0f : c.fill);
    EXPECT_FLOAT_EQ(animator().getFloat("ScaleWeapon"), c.fever ? 1.0f : 0.0f);
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(vibrations[0], c.fever ? UIFeedbackType::ImpactHeavy : UIFeedbackType::ImpactMedium);

    // The field of view pulses to 75 (after a quarter second) and back over half a second in fever only.
    float widest = camera->fieldOfView;
    float widestAt = 0.0f;
    // 0.55 s covers the whole half-second pulse and the closing of the window, so the checks after
    // the loop see the strike finished.
    for (int frame = 0; static_cast<float>(frame) * ef::Clock::kHeadlessFrame < 0.55f; ++frame) {
        const float t = static_cast<float>(frame) * ef::Clock::kHeadlessFrame;
        world.step();
        // Strictly greater, so widestAt keeps the first frame that reached the peak. In a normal
        // strike nothing exceeds the starting 60 and widestAt stays 0, which is why the time is
        // checked in fever only.
        if (camera->fieldOfView > widest) {
            widest = camera->fieldOfView;
            widestAt = t;
        }
    }
    EXPECT_NEAR(widest, c.fever ? 75.0f : 60.0f, 1e-3f);
    if (c.fever) {
        EXPECT_NEAR(widestAt, 0.25f, 0.02f);
    }
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_FALSE(detector().isfire);
    EXPECT_FALSE(player->forceBool);
}

// 0.999 sits just under the limit: a threshold that rounded or accepted a nearly full meter would
// turn this case into a fever and fail it.
INSTANTIATE_TEST_SUITE_P(Meter, FeverThreshold,
                         ::testing::Values(FeverCase{1.0f, true}, FeverCase{0.999f, false}),
                         [](const auto& info) {
                             // GoogleTest puts this into the test's name, so it must be unique
                             // within the suite and free of spaces and points; the fill value
                             // itself could not be used.
                             return std::string(info.param.fever ? "Full" : "JustBelowFull");
                         });

TEST_F(StrikeCycle, WindowHitsAtEveryPhysicsStepForHalfASecond) {
    build(Tool::Tool1);
    // The large mass keeps the enemy in the box for the whole window. A hit of 0.5 on 1000 kg adds
    // 0.0005 m/s, so 25 hits reach only 0.0125 m/s and move it a few millimetres.
    Enemy& enemy = enemyAt({0.0f, 0.5f, 1.2f}, 1000.0f);
    world.step();
    player->WeaponSize();
    int stepsOpen = 0;
    // Physics steps and frames do not run one to one, so hits are counted from the clock's step
    // counter, as the difference across each frame.
    std::uint64_t lastStep = world.clock().fixedStepCount();
    while (detector().isfire) {
        world.step();
        const std::uint64_t now = world.clock().fixedStepCount();
        // Steps of this frame ran before its routines, so with the window still open when they began.
        stepsOpen += static_cast<int>(now - lastStep);
        lastStep = now;
    }
    // The tolerance is one physics step and a little for rounding: 24, 25 or 26 steps pass. The
    // velocity checks then use the counted steps, not a fixed 25, so they hold for whichever of
    // these occurred.
    EXPECT_NEAR(static_cast<float>(stepsOpen) * 0.02f, 0.5f, 0.021f);
    const ef::Vec3 perHit = ef::Vec3(0.0f, 0.25f, 0.5f) / 1000.0f;
    EXPECT_NEAR(velocityOf(enemy).z, perHit.z * static_cast<float>(stepsOpen), 1e-5f);
    EXPECT_NEAR(velocityOf(enemy).y, perHit.y * static_cast<float>(stepsOpen), 1e-5f);

    // A single stray hit after closing would add 0.0005 m/s along z, far above the 1e-6 tolerance
    // below.
    const ef::Vec3 closed = velocityOf(enemy);
    world.stepSeconds(0.2f);
    EXPECT_NEAR(velocityOf(enemy).z, closed.z, 1e-6f);
}

TEST_F(StrikeCycle, FeverStrikeLocksOutFurtherStrikesFor075Seconds) {
    build(Tool::Tool1);
    meter->setFillAmount(1.0f);
    player->WeaponSize();
    // At 0.6 s the window has closed but the lock-out still runs, so the next strike can be
    // refused only by the lock-out and not by an open window.
    world.stepSeconds(0.6f);
    ASSERT_FALSE(detector().isfire);
    player->WeaponSize();
    EXPECT_FALSE(detector().isfire);
    // A refused strike must give no feedback either: the count still holds only the fever strike's
    // vibration.
    EXPECT_EQ(vibrations.size(), 1u);

    world.stepSeconds(0.2f);  // 0.8 s after the fever strike
    EXPECT_FALSE(player->isCount);
    player->WeaponSize();
    EXPECT_TRUE(detector().isfire);
    EXPECT_EQ(vibrations.size(), 2u);
}

TEST_F(StrikeCycle, NormalStrikesFollowEachOtherFreelyAndAnEarlierRoutineClosesTheLaterWindow) {
    build(Tool::Tool1);
    player->WeaponSize();
    world.stepSeconds(0.3f);
    player->WeaponSize();
    EXPECT_FALSE(player->isCount);
    // Now 0.55 s after the first strike and 0.25 s after the second. The first routine, due at 0.5
    // s, closes the window they share, though the second strike alone would have kept it open
    // until 0.8 s.
    world.stepSeconds(0.25f);  // the first strike's routine has run
    EXPECT_FALSE(detector().isfire);
    EXPECT_EQ(vibrations.size(), 2u);
}

TEST_F(StrikeCycle, EndOfFeverStrikeResetsTheToolsFeverLook) {
    build(Tool::Tool3);
    // Index 2 is Tool3's entry in the arena's tool arrays. The fever look is put on by hand below
    // so that the test depends only on the strike's end to take it off.
    ToolProperties& look = *toolLooks[2];
    look.FevarBarsfx->setActive(true);
    toolMeshes[2]->setSharedMaterial(feverLook);
    glowMaterials[2]->setFloat("_CutOff", 2.2f);
    meter->setFillAmount(1.0f);
    player->WeaponSize();
    // 0.55 s lies between the two ends of a fever strike: the look is reset at 0.5 s, while
    // isCount holds until 0.75 s. The later step to 0.8 s passes that second end.
    world.stepSeconds(0.55f);
    EXPECT_FALSE(look.FevarBarsfx->activeSelf());
    EXPECT_EQ(toolMeshes[2]->sharedMaterial(), normalLook);
    EXPECT_FLOAT_EQ(glowMaterials[2]->getFloat("_CutOff"), 0.0f);
    EXPECT_TRUE(player->isCount);  // re-arming
    world.stepSeconds(0.25f);
    EXPECT_FALSE(player->isCount);
}

TEST_F(StrikeCycle, Tool2ShowsOnlyTheFrontPieceDuringTheWindow) {
    build(Tool::Tool2);
    player->WeaponSize();
    EXPECT_TRUE(player->FrontTool->activeSelf());
    EXPECT_FALSE(player->BackTool->activeSelf());
    world.stepSeconds(0.55f);
    EXPECT_TRUE(player->FrontTool->activeSelf());
    EXPECT_TRUE(player->BackTool->activeSelf());
}

// ---- missiles ----

TEST_F(StrikeCycle, NormalLauncherStrikeFiresOneMissileFromTheFirstPointAfter015Seconds) {
    build(Tool::Tool3);
    player->WeaponSize();
    // The two waits of 0.1 s bracket the 0.15 s delay: nothing has been launched at 0.1 s, one
    // missile at 0.2 s.
    world.stepSeconds(0.1f);
    EXPECT_EQ(liveMissiles(), 0);
    world.stepSeconds(0.1f);
    ASSERT_EQ(liveMissiles(), 1);
    const ef::Entity* missile = world.findByName("Missile");
    ASSERT_NE(missile, nullptr);
    // The missile has been flying for about 0.05 s by now; at 4 m/s that is up to 0.2 m from its
    // point, hence the wide tolerance.
    EXPECT_NEAR(glm::distance(missile->transform().position(), spawnPoints[0]->transform().position()), 0.0f,
                0.2f);
}

TEST_F(StrikeCycle, FeverLauncherStrikeFiresFromEverySpawnPoint) {
    build(Tool::Tool3);
    meter->setFillAmount(1.0f);
    player->WeaponSize();
    world.stepSeconds(0.2f);
    EXPECT_EQ(liveMissiles(), 3);
}

// The plain volley starts at 0 s and is due at 0.15 s; the fever strike at 0.05 s starts its own,
// due at 0.2 s. The checks fall at 0.17 s and 0.22 s. Had the first volley fixed its size when it
// was started, it would fire one missile and the counts would be 1 and 4.
TEST_F(StrikeCycle, VolleyReadsTheFeverFlagWhenItFires) {
    build(Tool::Tool3);
    player->BulletShoot();  // a volley started outside any fever
    world.stepSeconds(0.05f);
    meter->setFillAmount(1.0f);
    player->WeaponSize();  // a fever strike while it waits
    world.stepSeconds(0.12f);
    EXPECT_EQ(liveMissiles(), 3);  // the first volley, from every point
    world.stepSeconds(0.05f);
    EXPECT_EQ(liveMissiles(), 6);  // then the fever strike's own
}

TEST_F(StrikeCycle, MissileIsPushedForwardOnceAndRemovedAfterNineSeconds) {
    build(Tool::Tool3, 0, 1);
    player->BulletShoot();
    world.stepSeconds(0.25f);
    ef::Entity* missile = world.findByName("Missile");
    ASSERT_NE(missile, nullptr);
    // 200 N over one 0.02 s step on 1 kg, along the spawn point's forward (+z).
    const ef::Vec3 velocity = missile->getComponent<ef::Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.z, 4.0f, 1e-3f);
    EXPECT_NEAR(velocity.x, 0.0f, 1e-5f);
    // This reaches 8.95 s after the call, about 8.8 s after the launch; the next wait brings the
    // missile to nine seconds. Both waits depend on the launch delay as well as the lifetime. From
    // here on only the count is read, since the missile pointer must not be used once the entity
    // is gone.
    world.stepSeconds(8.7f);
    EXPECT_EQ(liveMissiles(), 1);
    world.stepSeconds(0.2f);
    EXPECT_EQ(liveMissiles(), 0);
}

struct MissileScaleCase {
    int scaleLevel;
    // Added to a scale of 1 on each axis, at 0.2 per level: level 5 gives 1.0 and so a scale of 2.
    // Levels above 61 count as 61, so 61 and 90 both give 12.2 and a scale of 13.2.
    float growth;
};

void PrintTo(const MissileScaleCase& c, std::ostream* out) {
    *out << "scale level " << c.scaleLevel << ", growth " << c.growth;
}

class MissileScale : public StrikeArena, public ::testing::WithParamInterface<MissileScaleCase> {};

TEST_P(MissileScale, ScaleLevelGrowsTheMissile) {
    const MissileScaleCase c = GetParam();
    build(Tool::Tool3, c.scaleLevel, 1);
    player->BulletShoot();
    world.stepSeconds(0.2f);
    const ef::Entity* missile = world.findByName("Missile");
    ASSERT_NE(missile, nullptr);
    const ef::Vec3 scale = missile->transform().localScale();
    EXPECT_NEAR(scale.x, 1.0f + c.growth, 1e-4f);
    EXPECT_NEAR(scale.y, 1.0f + c.growth, 1e-4f);
    EXPECT_NEAR(scale.z, 1.0f + c.growth, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, MissileScale,
                         ::testing::Values(MissileScaleCase{0, 0.0f}, MissileScaleCase{5, 1.0f},
                                           MissileScaleCase{61, 12.2f}, MissileScaleCase{90, 12.2f},
                                           // A negative level (a damaged store) is no upgrade, not a shrink.
                                           MissileScaleCase{-3, 0.0f}),
                         [](const auto& info) { return strikefix::levelName(info.param.scaleLevel); });

// ---- the front weapon ----

class FrontWeapon : public StrikeArena {
protected:
    // These three point to objects the world owns and stay null until buildWeapon has run.
    Weapon* weapon = nullptr;
    ef::Entity* anchor = nullptr;
    ef::Entity* front = nullptr;

    // Order matters: build comes first because the weapon takes the arena's player, and the batch
    // stays open until the weapon's references are all assigned.
    void buildWeapon(Tool tool) {
        build(tool);
        ef::World::ConstructionBatch batch(world);
        anchor = &world.createEntity("Anchor");
        front = &world.createEntity("Front");
        weapon = &world.createEntity("WeaponRig").addComponent<Weapon>();
        weapon->FrontWeapon = front;
        weapon->corenerweapons = anchor;
        weapon->playerScript = player;
    }
};

TEST_F(FrontWeapon, FollowsItsAnchorEveryFrame) {
    buildWeapon(Tool::Tool1);
    anchor->transform().setPosition({1.0f, 2.0f, 3.0f});
    anchor->transform().setEulerAngles({0.0f, 45.0f, 0.0f});
    world.step();
    EXPECT_NEAR(glm::distance(front->transform().position(), ef::Vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1 rather than the components one by one.
    EXPECT_NEAR(std::abs(glm::dot(front->transform().rotation(), anchor->transform().rotation())), 1.0f,
                1e-5f);
    // Tool1 keeps following during its window.
    player->WeaponSize();
    anchor->transform().setPosition({0.0f, 0.0f, 5.0f});
    world.step();
    EXPECT_NEAR(front->transform().position().z, 5.0f, 1e-5f);
}

TEST_F(FrontWeapon, HoldsDuringTheLauncherWindowAndSnapsBackAfterIt) {
    buildWeapon(Tool::Tool3);
    // Lets the front weapon settle on the anchor at the origin first, so that z = 0 later means it
    // held its place.
    world.step();
    player->WeaponSize();
    anchor->transform().setPosition({0.0f, 0.0f, 5.0f});
    world.stepSeconds(0.3f);
    EXPECT_NEAR(front->transform().position().z, 0.0f, 1e-5f);
    while (detector().isfire) world.step();
    // The window is closed by a routine late in a frame, so the follower may already have held for
    // that frame; one more frame lets it see the closed window.
    world.step();  // the first frame after the window closed
    EXPECT_NEAR(front->transform().position().z, 5.0f, 1e-5f);
}

// ---- the strike state's hook ----

TEST_F(StrikeCycle, LeavingTheStrikeStateEndsTheWindowAtOnce) {
    // Idle -> Strike while "ScaleWeapon" is up, out again after a 0.2 s clip.
    ef::AnimatorControllerBuilder b("StrikeOnly");
    b.floatParameter("Speed").boolParameter("MovingStop", true).floatParameter("ScaleWeapon");
    b.clip(ef::AnimationClip("Strike", 0.2f, false));
    // Idle has no clip; the hook sits on Strike alone, so leaving that state is what triggers it.
    b.state("Idle").state("Strike", "Strike").hook("ScalingStateBehaviour");
    b.transition("Idle", "Strike").greater("ScaleWeapon", 0.5f);
    b.transition("Strike", "Idle").exitTime(1.0f);
    auto built = b.build();
    ASSERT_TRUE(built) << eftest::failureOf(built);
    build(Tool::Tool1, 0, 3, built.value());

    meter->setFillAmount(1.0f);
    player->WeaponSize();  // fever: "ScaleWeapon" 1 sends the animator into the strike state
    world.step();
    ASSERT_TRUE(animator().isInState("Strike"));
    // Past the 0.2 s clip but short of the 0.5 s at which the strike's own routine closes the
    // window, so a closed window here can only come from the hook.
    world.stepSeconds(0.3f);
    EXPECT_TRUE(animator().isInState("Idle"));
    // The parameter has to drop as well: left at 1 it would still exceed 0.5 and send the animator
    // from Idle straight back into Strike.
    EXPECT_FLOAT_EQ(animator().getFloat("ScaleWeapon"), 0.0f);
    EXPECT_FALSE(detector().isfire);
    EXPECT_TRUE(player->forceBool);  // the post-strike routine still runs at 0.5 s
    world.stepSeconds(0.25f);
    EXPECT_FALSE(player->forceBool);
}

// (Its sound through the runner: BotRun.NoStrikeSoundsOverTheResultWindowAfterAWin.)
TEST_F(StrikeCycle, OutOfPlayAStrikeOpensNoWindowAndDoesNotVibrate) {
    build(Tool::Tool1);
    world.step();
    for (const auto state : {GameManager::GameState::end, GameManager::GameState::pause}) {
        manager->gameState = state;
        player->WeaponSize();
        EXPECT_FALSE(detector().isfire);
    }
    EXPECT_TRUE(vibrations.empty());
    // The same player strikes once the state is start, which shows that the refusals above came
    // from the game state and not from the setup.
    manager->gameState = GameManager::GameState::start;
    player->WeaponSize();
    EXPECT_TRUE(detector().isfire) << "in play it strikes";
    EXPECT_EQ(vibrations.size(), 1u);
}

// ---- the strike button ----

TEST_F(StrikeCycle, StrikeButtonStrikesOncePerPress) {
    build(Tool::Tool1);
    playerEntity->addComponent<StrikeInput>();
    world.input().next().buttons[StrikeInput::kButton] = true;
    // The button stays down for three frames, yet one vibration is expected: the press counts, not
    // the holding.
    world.stepFrames(3);
    EXPECT_TRUE(detector().isfire);
    EXPECT_EQ(vibrations.size(), 1u);
    // A frame with the button up is needed before the next press can count as new. The second
    // strike is read from the vibrations because the window may still be open from the first.
    world.input().next().buttons[StrikeInput::kButton] = false;
    world.step();
    world.input().next().buttons[StrikeInput::kButton] = true;
    world.step();
    EXPECT_EQ(vibrations.size(), 2u);
}

}  // namespace

namespace {

using strikefix::StrikeArena;
using strikefix::Tool;

// ---- what a missile does on contact ----

class MissileContact : public StrikeArena {
protected:
    // Launches one missile from a spawn point at height 1, 1.5 m in front of the player, flying +z.
    ef::Entity& launch() {
        player->BulletShoot();
        // Just past the 0.15 s delay, so the missile exists but has barely left its point. The
        // lookup is by name, so tests build with a single spawn point to have only one candidate.
        world.stepSeconds(0.17f);
        ef::Entity* missile = world.findByName("Missile");
        EXPECT_NE(missile, nullptr);
        return *missile;
    }
    // Uses the tag as the entity's name too, so a test can look the box up again by it. Without a
    // rigid body it stays put; centred at z 3 its near face is at 2.9, 1.4 m from the launch point
    // and about 0.35 s of flight at 4 m/s.
    ef::Entity& staticBox(const std::string& tag, ef::Vec3 position) {
        ef::World::ConstructionBatch batch(world);
        ef::Entity& e = world.createEntity(tag);
        e.setTag(tag);
        e.transform().setPosition(position);
        e.addComponent<ef::BoxCollider>().setSize({3.0f, 3.0f, 0.2f});
        return e;
    }
};

TEST_F(MissileContact, WallLeavesItFlyingOn) {
    build(Tool::Tool3, 0, 1);
    staticBox("Wall", {-0.5f, 1.0f, 3.0f});
    ef::Entity& missile = launch();
    world.stepSeconds(1.0f);  // at 4 m/s it reaches the wall within half a second
    EXPECT_FALSE(missile.isDestroying());
    EXPECT_EQ(liveMissiles(), 1);
}

TEST_F(MissileContact, SizeBoxDestroysItAndStays) {
    build(Tool::Tool3, 0, 1);
    staticBox("SizeBox", {-0.5f, 1.0f, 3.0f});
    launch();
    world.stepSeconds(1.0f);
    EXPECT_EQ(liveMissiles(), 0);
    EXPECT_NE(world.findByName("SizeBox"), nullptr);
}

TEST_F(MissileContact, TouchedEnemyBurstsOnEveryEnemyWithinAMetre) {
    build(Tool::Tool3, 0, 1);
    // The touched enemy stands in the line of flight. The neighbour, 0.8 m to one side, is out of
    // the missile's path but within the burst's metre; the distant one, 1.6 m to the other side,
    // is outside it even allowing for its collider's width.
    const ef::Vec3 front = spawnPoints[0]->transform().position() + ef::Vec3(0.0f, 0.0f, 1.5f);
    Enemy& touched = enemyAt(front, 100.0f);
    Enemy& neighbour = enemyAt(front + ef::Vec3(0.8f, 0.0f, 0.0f), 100.0f);
    Enemy& distant = enemyAt(front + ef::Vec3(-1.6f, 0.0f, 0.0f), 100.0f);
    // Held as a Ref because the missile is destroyed during the loop: the Ref then tests false,
    // which ends the loop, where a plain pointer would dangle. The limit of 60 frames keeps a
    // missile that never bursts from hanging the test.
    const ef::Ref<ef::Entity> missile = &launch();
    for (int frame = 0; frame < 60 && missile; ++frame) world.step();
    ASSERT_FALSE(missile);
    // The burst throws along the missile's forward (+z) and up: 6 and 3 on 100 kg with no power upgrade.
    // The touched enemy also took the missile's own contact.
    EXPECT_NEAR(velocityOf(neighbour).z, 0.06f, 1e-3f);
    EXPECT_NEAR(velocityOf(neighbour).y, 0.03f, 1e-3f);
    EXPECT_GT(velocityOf(touched).z, 0.05f);
    EXPECT_NEAR(glm::length(velocityOf(distant)), 0.0f, 1e-5f);
}

}  // namespace
