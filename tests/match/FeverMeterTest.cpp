// The fever meter after knock-outs (FilltheMeter) and the strike played by the character's own animator:
// a player standing still strikes the enemies beside it, and a full meter makes that strike a fever one.

#include <gtest/gtest.h>

#include "platform/animation/AnimatorControllerFile.h"
#include "tests/player/StrikeArena.h"
#include "tests/support/FailureText.h"

namespace {

using strikefix::StrikeArena;
using strikefix::Tool;

struct GlowCase {
    Tool tool;
    float glow;
};

// How CTest and the test log show a case.
void PrintTo(const GlowCase& c, std::ostream* out) {
    *out << strikefix::toolName(c.tool) << ", glow " << c.glow;
}

class HalfMeterGlow : public StrikeArena, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(HalfMeterGlow, ToolGlowIsTweenedToTheMeterTimesTheToolFactor) {
    const GlowCase c = GetParam();
    build(c.tool);
    manager->val = 0.25f;
    manager->NumberOfEnemey = 2;
    manager->FilltheMeter();
    world.stepSeconds(2.0f);
    const std::size_t n = static_cast<std::size_t>(c.tool);
    EXPECT_FLOAT_EQ(meter->fillAmount(), 0.5f);
    EXPECT_NEAR(glowMaterials[n]->getFloat("_CutOff"), c.glow, 1e-4f);
    EXPECT_EQ(toolMeshes[n]->sharedMaterial(), normalLook);
    EXPECT_FALSE(meterAnimator->enabled());
}

INSTANTIATE_TEST_SUITE_P(Tools, HalfMeterGlow,
                         ::testing::Values(GlowCase{Tool::Tool3, 1.1f}, GlowCase{Tool::Tool2, 0.725f},
                                           GlowCase{Tool::Tool1, 0.9f}),
                         [](const auto& info) { return strikefix::toolName(info.param.tool); });

class FeverMeter : public StrikeArena {};

TEST_F(FeverMeter, FullMeterShowsTheFeverLookAndStaysFullAfterMoreKnockOuts) {
    build(Tool::Tool1);
    manager->val = 0.25f;
    for (int knockOuts = 4; knockOuts <= 5; ++knockOuts) {
        manager->NumberOfEnemey = knockOuts;
        manager->FilltheMeter();
        EXPECT_FLOAT_EQ(meter->fillAmount(), 1.0f);
        EXPECT_EQ(toolMeshes[0]->sharedMaterial(), feverLook);
        EXPECT_TRUE(meterAnimator->enabled());
    }
}

TEST_F(FeverMeter, KnockOutsDuringTheLockOutCountButShowOnlyAfterIt) {
    build(Tool::Tool1);
    manager->val = 0.1f;
    meter->setFillAmount(1.0f);
    player->WeaponSize();  // fever strike: meter and counter to 0, meter frozen
    manager->NumberOfEnemey = 3;
    manager->FilltheMeter();
    EXPECT_FLOAT_EQ(meter->fillAmount(), 0.0f);
    world.stepSeconds(0.8f);
    ASSERT_FALSE(player->isCount);
    manager->NumberOfEnemey = 4;
    manager->FilltheMeter();
    EXPECT_NEAR(meter->fillAmount(), 0.4f, 1e-6f);
}

// ---- the strike from the character's animator ----

class IdleStrike : public StrikeArena {
protected:
    void buildWithCharacterController(Tool tool) {
        const auto loaded = ef::loadAnimatorController(
            ef::animatorControllerPath(std::string(EDGEFALL_SOURCE_DIR) + "/data", "Player"),
            &world.module<ef::AnimationSystem>().stateHooks());
        ASSERT_TRUE(loaded) << eftest::failureOf(loaded);
        build(tool, 0, 3, loaded.value());
    }
};

TEST_F(IdleStrike, PlayerStandingStillThrowsTheEnemiesBesideItByTheStrikeImpulses) {
    buildWithCharacterController(Tool::Tool1);
    Enemy& left = enemyAt({-0.6f, 0.5f, 1.1f}, 1000.0f);
    Enemy& right = enemyAt({0.6f, 0.5f, 1.1f}, 1000.0f);
    Enemy& behind = enemyAt({0.0f, 0.5f, -1.5f}, 1000.0f);
    world.stepSeconds(0.3f);

    EXPECT_TRUE(animator().isInState("Strike"));
    EXPECT_TRUE(detector().isfire);
    for (const Enemy* enemy : {&left, &right}) {
        const ef::Vec3 v = velocityOf(*enemy);
        // Every hit adds 0.5 forward (+z, the player's facing) and 0.25 up on 1000 kg.
        ASSERT_GT(v.z, 0.0f);
        EXPECT_NEAR(v.y / v.z, 0.5f, 1e-3f);
        const float hits = v.z / (0.5f / 1000.0f);
        EXPECT_NEAR(hits, std::round(hits), 1e-2f);
        EXPECT_GE(hits, 5.0f);
    }
    EXPECT_NEAR(glm::length(velocityOf(behind)), 0.0f, 1e-6f);
    EXPECT_FALSE(vibrations.empty());
    EXPECT_EQ(vibrations.front(), UIFeedbackType::ImpactMedium);
}

TEST_F(IdleStrike, FullMeterGivesAFeverStrikeWithTheLargerBoxAndAVolleyFromEveryPoint) {
    buildWithCharacterController(Tool::Tool3);
    // Above Tool3's normal box (y up to 0.9) but inside the fever box (up to 1.3).
    Enemy& high = enemyAt({0.0f, 1.25f, 1.0f}, 1000.0f);
    meter->setFillAmount(1.0f);
    world.stepSeconds(0.3f);

    EXPECT_TRUE(player->forceBool);
    EXPECT_FLOAT_EQ(animator().getFloat("ScaleWeapon"), 1.0f);
    EXPECT_FLOAT_EQ(meter->fillAmount(), 0.0f);
    EXPECT_EQ(liveMissiles(), 3);
    const ef::Vec3 v = velocityOf(high);
    // Fever hits: 0.75 forward and 0.6 up.
    ASSERT_GT(v.z, 0.0f);
    EXPECT_NEAR(v.y / v.z, 0.8f, 1e-3f);
    EXPECT_EQ(vibrations.front(), UIFeedbackType::ImpactHeavy);
}

TEST_F(IdleStrike, NormalLauncherStrikeMissesTheHighEnemy) {
    buildWithCharacterController(Tool::Tool3);
    Enemy& high = enemyAt({0.0f, 1.25f, 1.0f}, 1000.0f);
    world.stepSeconds(0.3f);
    EXPECT_TRUE(detector().isfire);
    EXPECT_EQ(vibrations.size(), 1u);
    EXPECT_EQ(liveMissiles(), 1);
    // Only missiles may have touched it; the strike box did not reach it.
    EXPECT_NEAR(velocityOf(high).y, 0.0f, 1e-6f);
}

}  // namespace
