// The result window (stars, counts, pulses, banking), the "##" number pattern and the rate prompt.

#include <cmath>
#include <limits>

#include "match/LevelScore.h"
#include "platform/app/Application.h"
#include "platform/app/UrlOpener.h"
#include "state/PrefKeys.h"
#include "tests/match/MatchFixture.h"

namespace {

using matchtest::MatchTest;

// Tests here follow one path: earn() plants the rating, RatingWindow() starts the sequence, and
// stepping the world moves it on until fills, texts and scales can be read back.
class ResultWindow : public MatchTest {
protected:
    // Sets the stars earned as the level-complete sequence would.
    void earn(float stars) {
        // The field is found by its name at run time and written through a raw float pointer, so
        // it has to stay a float called "rating". A failed ASSERT here leaves only this helper;
        // the test body that called it carries on.
        const ef::FieldInfo* field = play->type().findField("rating");
        ASSERT_NE(field, nullptr);
        *static_cast<float*>(field->address(*play)) = stars;
        // Keeps the percentage in line with the stars, three stars being 100: a rating of 1.02
        // gives 34, and 0.99 gives 33.
        const ef::FieldInfo* percentage = play->type().findField("per");
        ASSERT_NE(percentage, nullptr);
        *static_cast<float*>(percentage->address(*play)) = stars * 100.0f / 3.0f;
    }
    float fill(int star) const { return play->RatingStar[static_cast<std::size_t>(star)]->fillAmount(); }
    ef::Vec3 scaleOf(const ef::Ref<ef::Text>& label) const { return label->transform().localScale(); }
};

TEST(NumberPattern, RoundsToAWholeNumberWithoutGroupingAndPrintsNothingForZero) {
    struct Case {
        float value;
        const char* text;
    };
    // Halves go away from zero, so 2.5 gives "3" and -3.5 gives "-4". Whatever rounds to zero
    // prints nothing, which also keeps "-0" from appearing for -0.4. NaN and infinity print
    // nothing either.
    const Case cases[] = {
        {0.0f, ""},
        {0.49f, ""},
        {-0.4f, ""},
        {0.5f, "1"},
        {2.5f, "3"},
        {69.6f, "70"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {-3.5f, "-4"},
        {std::numeric_limits<float>::quiet_NaN(), ""},
        {std::numeric_limits<float>::infinity(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(formatWholeNumber(c.value), c.text) << c.value;
}

// Two of three is 66.67 and must come out as 66, not 67. With no enemies at all the result is 100,
// so a total of zero must not reach a division.
TEST(CompletionPercentage, IsTruncatedAndNeedsNoEnemies) {
    EXPECT_FLOAT_EQ(completionPercentage(7, 10), 70.0f);
    EXPECT_FLOAT_EQ(completionPercentage(1, 3), 33.0f);
    EXPECT_FLOAT_EQ(completionPercentage(2, 3), 66.0f);
    EXPECT_FLOAT_EQ(completionPercentage(0, 0), 100.0f);
}

// Each star takes its own unit of the rating: 1.02 fills the first star and 0.02 of the second.
// The running time is the rating rounded up to whole seconds, with one second as the least, so
// 1.02 runs for two seconds and 0 still runs for one.
TEST_F(ResultWindow, TheStarCaseFollowsTheRating) {
    struct Case {
        float rating;
        float seconds;  // how long the stars and counts run
        std::array<float, 3> stars;
    };
    const Case cases[] = {
        {1.0f, 1.0f, {1, 0, 0}},      {2.0f, 2.0f, {1, 1, 0}},      {3.0f, 3.0f, {1, 1, 1}},
        {1.02f, 2.0f, {1, 0.02f, 0}}, {0.99f, 1.0f, {0.99f, 0, 0}}, {0.0f, 1.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        // The cases share one window, so the fills are emptied first; otherwise the full stars of
        // the 3.0 case could carry over into the 1.02 case.
        for (int s = 0; s < 3; ++s) play->RatingStar[static_cast<std::size_t>(s)]->setFillAmount(0.0f);
        earn(c.rating);
        play->RatingWindow();
        EXPECT_FALSE(panelActive(0));
        EXPECT_TRUE(panelActive(1));
        // The end is bracketed by 0.05 s on each side: a two-second run is looked at after 1.95 s,
        // when it must still be counting, and after 2.05 s, when it must be done.
        world.stepSeconds(c.seconds - 0.05f);
        // A zero rating shows "%" from start to end, so there is no unfinished text to tell apart.
        if (c.rating > 0.0f) {
            EXPECT_NE(play->Txt_Perentage->text, formatWholeNumber(play->percentage()) + "%")
                << "still counting";
        }
        world.stepSeconds(0.1f);
        for (int s = 0; s < 3; ++s) EXPECT_NEAR(fill(s), c.stars[static_cast<std::size_t>(s)], 1e-5f) << s;
        EXPECT_EQ(play->Txt_Perentage->text, formatWholeNumber(play->percentage()) + "%");
        world.stepSeconds(1.1f);  // the pulses end
    }
}

// Zero formats as an empty string, which leaves only the "%". The last check falls about 1.1 s in,
// just after the one-second count, when the pulse has begun to enlarge the label.
TEST_F(ResultWindow, ARatingOfZeroShowsThePercentSignAloneAndStillPulses) {
    earn(0.0f);
    play->RatingWindow();
    world.step();
    EXPECT_EQ(play->Txt_Perentage->text, "%");
    world.stepSeconds(0.9f);
    EXPECT_EQ(play->Txt_Perentage->text, "%");
    world.stepSeconds(0.2f);
    EXPECT_GT(scaleOf(play->Txt_Perentage).x, 1.0f);
}

TEST_F(ResultWindow, ANegativeRatingSwitchesPanelsAndBanksButAnimatesNothing) {
    // The texts and the 0.3 fill are marks that an animation would overwrite, so finding them
    // unchanged shows that none ran.
    play->Txt_Perentage->text = "before";
    play->Txt_TotalCoins->text = "before";
    play->RatingStar[0]->setFillAmount(0.3f);
    play->TotalCoins = 40;
    play->LevelCoins = 5;
    earn(-0.5f);
    play->RatingWindow();
    // The longest run in the star test takes three seconds, so four leave time for a late
    // animation to show itself.
    world.stepSeconds(4.0f);
    EXPECT_TRUE(panelActive(1));
    EXPECT_FALSE(panelActive(0));
    EXPECT_EQ(play->Txt_Perentage->text, "before");
    EXPECT_EQ(play->Txt_TotalCoins->text, "before");
    EXPECT_FLOAT_EQ(fill(0), 0.3f);
    EXPECT_EQ(store().getInt(prefkeys::TotalCoins, 0), 45);
}

TEST_F(ResultWindow, CoinsAreBankedAtOnceAndCountUpThenPulse) {
    struct Case {
        int total, earned, banked;
        const char* start;
        const char* end;
    };
    // The totals go through the same number pattern, hence empty texts for zero. Floats just below
    // 2147483648 lie 128 apart, so both INT_MAX - 5 and INT_MAX turn into 2147483648 and the label
    // reads the same at both ends.
    const Case cases[] = {
        {40, 25, 65, "40", "65"},
        {12, 0, 12, "12", "12"},
        {0, 0, 0, "", ""},
        {1200, 300, 1500, "1200", "1500"},
        {INT_MAX - 5, 10, INT_MAX, "2147483648", "2147483648"},  // held at the limit (shown as a float)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        play->TotalCoins = c.total;
        play->LevelCoins = c.earned;
        earn(1.0f);
        play->RatingWindow();
        // Checked before any step: the sum must be in the field and in the store as soon as
        // RatingWindow() returns, not when the count ends.
        EXPECT_EQ(play->TotalCoins, c.banked);
        // The default of -1 keeps a missing key from passing as the banked 0 of the third case.
        EXPECT_EQ(store().getInt(prefkeys::TotalCoins, -1), c.banked);
        world.step();
        EXPECT_EQ(play->Txt_TotalCoins->text, c.start);
        world.stepSeconds(1.0f);
        EXPECT_EQ(play->Txt_TotalCoins->text, c.end);
        world.stepSeconds(0.5f);  // half way through the pulse
        // Half way, z has gone from 1 to 0.5 on its way to 0, and x at 1.25 is the same share of
        // the way from 1 to 1.5.
        const ef::Vec3 half = scaleOf(play->Txt_TotalCoins);
        EXPECT_NEAR(half.x, 1.25f, 0.03f);
        EXPECT_NEAR(half.z, 0.5f, 0.03f);  // the pulse's target depth is 0
        world.stepSeconds(0.6f);
        // Both labels must be back at their normal size, which is also where the next case has to
        // start.
        EXPECT_EQ(scaleOf(play->Txt_TotalCoins), ef::Vec3(1, 1, 1));
        EXPECT_EQ(scaleOf(play->Txt_Perentage), ef::Vec3(1, 1, 1));
    }
}

// Replaces the URL launcher with one that records each link and reports success, so no browser
// opens during the tests.
class RatePrompt : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        ef::application::setUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The launcher holds a pointer to this fixture and must be removed before the fixture
        // goes. The platform override is cleared as well, so that a test ending on IPhone does not
        // pass it on to the next.
        ef::application::setUrlLauncher(nullptr);
        ef::application::overrideRunningPlatform(std::nullopt);
        MatchTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(RatePrompt, AnsweringRecordsItForGoodAndOnlyZeroOpensTheListing) {
    store().setInt(prefkeys::Rated, 10);
    play->RatingApp1(0);
    // Reading with a default of 1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().getInt(prefkeys::Rated, 1), 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              "https://play.google.com/store/apps/details?id=" + std::string(ef::application::identifier()));
    EXPECT_TRUE(world.isLoadingScene());

    // The counter is raised again so that the second answer has something to reset. The number of
    // opened links staying at one shows that answer 1 skipped the store page.
    store().setInt(prefkeys::Rated, 20);
    play->RatingApp1(1);
    EXPECT_EQ(store().getInt(prefkeys::Rated, 1), 0);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatePrompt, TheListingOnEveryPlatformButTheIPhoneIsTheWebStorePage) {
    // The world is not stepped between calls, so the requested scene load stays pending and the
    // same play object can answer again.
    for (ef::RuntimePlatform platform : {ef::RuntimePlatform::Desktop, ef::RuntimePlatform::Android}) {
        ef::application::overrideRunningPlatform(platform);
        play->RatingApp1(0);
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
    // No iPhone listing is configured in this build: the empty link is refused, the scene still moves on.
    ef::application::overrideRunningPlatform(ef::RuntimePlatform::IPhone);
    play->RatingApp1(0);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(world.isLoadingScene());
}

TEST_F(RatePrompt, PostponingReloadsAndKeepsTheCounter) {
    store().setInt(prefkeys::Rated, 10);
    play->CloseRatingWindow();
    EXPECT_TRUE(world.isLoadingScene());
    // The counter has to stay at 10, whereas an answer through RatingApp1() would have set it to
    // 0.
    EXPECT_EQ(store().getInt(prefkeys::Rated, 1), 10);
}

}  // namespace
