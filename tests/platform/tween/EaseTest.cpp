// Easing curves and the punch shape, at chosen points.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"
#include "platform/tween/Punch.h"

namespace {

TEST(Ease, CurvesAtChosenProgress) {
    struct Case {
        ef::Ease ease;
        float at[5];  // values at t = 0, 0.2, 0.5, 0.8, 1
    };
    // Expected values come from the formulas: at 0.2, in-quad gives 0.2² = 0.04, out-quad 1 − 0.8²
    // = 0.36 and in-out-quad 2 · 0.2² = 0.08. At 0.8 the in-out curve is in its second half: 1 − 2
    // · 0.2² = 0.92.
    const Case cases[] = {
        {ef::Ease::Linear, {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}},
        {ef::Ease::InQuad, {0.0f, 0.04f, 0.25f, 0.64f, 1.0f}},
        {ef::Ease::OutQuad, {0.0f, 0.36f, 0.75f, 0.96f, 1.0f}},
        {ef::Ease::InOutQuad, {0.0f, 0.08f, 0.5f, 0.92f, 1.0f}},
    };
    const float ts[5] = {0.0f, 0.2f, 0.5f, 0.8f, 1.0f};
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(ef::applyEase(c.ease, ts[i]), c.at[i], 1e-6f)
                << ef::easeName(c.ease) << " at " << ts[i];
        }
        EXPECT_EQ(ef::applyEase(c.ease, 1.0f), 1.0f) << "the end is exact";
        EXPECT_EQ(ef::applyEase(c.ease, -3.0f), 0.0f) << "progress is clamped";
        EXPECT_EQ(ef::applyEase(c.ease, 7.0f), 1.0f);
        // NaN compares false with everything, so it can pass through a clamp made of plain
        // comparisons; it must come out as 0.
        EXPECT_EQ(ef::applyEase(c.ease, std::nanf("")), 0.0f) << "NaN never reaches a transform";
    }
}

TEST(Ease, DefaultIsLinearAndNamesRoundTrip) {
    EXPECT_EQ(ef::kDefaultEase, ef::Ease::Linear);
    for (ef::Ease e : {ef::Ease::Linear, ef::Ease::InQuad, ef::Ease::OutQuad, ef::Ease::InOutQuad}) {
        EXPECT_EQ(ef::easeFromName(ef::easeName(e)), e);
    }
    // Lookup is case-sensitive, and a name it doesn't know gives nullopt, not the default ease.
    EXPECT_EQ(ef::easeFromName("inquad"), std::nullopt);
    EXPECT_EQ(ef::easeFromName(""), std::nullopt);
}

TEST(Punch, ShapeStartsAndEndsAtZeroAndDampsTheBackSwing) {
    struct Case {
        float t;
        int vibrato;
        float elasticity;
        float offset;
    };
    // Samples sit at the ends and at swing peaks, where the offset is the damping 1 − t: 0.75 at t
    // = 0.25, −0.25 at t = 0.75 times the elasticity. Vibrato 2 doubles the swings, so its first
    // peak comes at 0.125 with 1 − 0.125 = 0.875.
    const Case cases[] = {
        {0.0f, 10, 1.0f, 0.0f},    {1.0f, 10, 1.0f, 0.0f},    {0.25f, 1, 1.0f, 0.75f},
        {0.75f, 1, 1.0f, -0.25f},  {0.75f, 1, 0.5f, -0.125f}, {0.75f, 1, 0.0f, 0.0f},
        {0.125f, 2, 1.0f, 0.875f}, {0.25f, 0, 1.0f, 0.75f},  // vibrato below 1 counts as 1
        {0.75f, 1, 3.0f, -0.25f},                            // elasticity is clamped to 1
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ef::punchOffset(c.t, c.vibrato, c.elasticity), c.offset, 1e-6f)
            << "t " << c.t << " vibrato " << c.vibrato << " elasticity " << c.elasticity;
    }
}

}  // namespace
