// Combo windows at the out-of-bounds colliders, the praise texts and their rise.

#include "match/LevelComplete.h"
#include "match/OutColiderWall.h"
#include "match/OutCollider.h"
#include "match/txtComboAnim.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"
#include "tests/match/MatchFixture.h"

namespace {

using matchtest::MatchTest;

class Combo : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        edge = &world.createEntity("Edge").addComponent<OutCollider>();
        enemy();  // one enemy stays, so no zone clears
    }
    // Knocks `n` enemies out at the edge, `gap` seconds apart.
    void knockOut(int n, float gap = 0.05f) {
        for (int i = 0; i < n; ++i) {
            edge->onContactBegin(touchBy(enemy()));
            world.stepSeconds(gap);
        }
    }
    // The praise child shown now, or -1.
    int praiseShown() const {
        if (!play->IncentiveText->activeSelf()) return -1;
        for (int c = 0; c < play->IncentiveText->childCount(); ++c) {
            if (play->IncentiveText->child(c)->activeSelf()) return c;
        }
        return -1;
    }
    OutCollider* edge = nullptr;
};

TEST_F(Combo, KnockOutsWithinASecondEarnThePraiseOfTheirCount) {
    struct Case {
        int knockOuts;
        int praise;  // -1: none
    };
    const Case cases[] = {{6, -1}, {7, 0}, {8, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knockOuts);
        knockOut(c.knockOuts, 0.9f / static_cast<float>(c.knockOuts));  // all inside the one-second window
        EXPECT_TRUE(play->isComboTimeRunniing);
        EXPECT_EQ(play->Combos, c.knockOuts);  // the first knock-out counts too
        world.stepSeconds(1.05f - 0.9f);
        EXPECT_EQ(praiseShown(), c.praise);
        if (c.praise < 0) {
            EXPECT_FALSE(play->isComboTimeRunniing);
            EXPECT_EQ(play->Combos, 0);
            continue;
        }
        knockOut(2);  // during the praise: counted, but the text stays
        EXPECT_EQ(play->Combos, c.knockOuts + 2);
        EXPECT_EQ(praiseShown(), c.praise);
        world.stepSeconds(1.0f);
        EXPECT_EQ(praiseShown(), -1);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(play->IncentiveText->child(i)->activeSelf());
        EXPECT_FALSE(play->isComboTimeRunniing);
        EXPECT_EQ(play->Combos, 0);
    }
}

TEST_F(Combo, KnockOutsAtWallsAndTheFinishNeitherOpenNorFeedAWindow) {
    auto& wall = world.createEntity("Wall").addComponent<OutColiderWall>();
    ef::Entity& finishObject = world.createEntity("Finish");
    finishObject.addComponent<ef::BoxCollider>();
    auto& finish = finishObject.addComponent<LevelComplete>();
    wall.onTriggerBegin(touchBy(enemy()));
    finish.onContactBegin(touchBy(enemy()));
    EXPECT_FALSE(play->isComboTimeRunniing);
    knockOut(1);
    for (int i = 0; i < 6; ++i) wall.onTriggerBegin(touchBy(enemy()));
    EXPECT_EQ(play->Combos, 1);
    EXPECT_EQ(manager->NumberOfEnemey, 9);  // every one still feeds the meter
    world.stepSeconds(1.0f);
    EXPECT_EQ(praiseShown(), -1);
}

TEST_F(Combo, APraiseTextRisesTwentyUnitsInAFifthOfASecondAndThenHides) {
    ef::Entity& text = world.createEntity("Praise");
    auto& rect = text.addComponent<ef::RectTransform>();
    rect.anchoredPosition = {0.0f, 100.0f};
    text.addComponent<txtComboAnim>();
    world.step();  // the rise starts before the first frame
    world.stepSeconds(0.1f);
    EXPECT_GT(rect.anchoredPosition.y, 105.0f);
    EXPECT_LT(rect.anchoredPosition.y, 120.0f);
    world.stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 120.0f);
    EXPECT_FALSE(text.activeSelf());

    // Shown again, it does not rise a second time.
    text.setActive(true);
    world.stepSeconds(0.5f);
    EXPECT_TRUE(text.activeSelf());
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 120.0f);
}

}  // namespace
