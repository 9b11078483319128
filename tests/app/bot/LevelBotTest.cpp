// The bot in a level of real level-flow components: a wave it makes no progress against is left for the
// next-round trigger after 20 simulated seconds, and a lost level is reported as fallen, or as given up
// once the bot ran out of time and walked off.

#include <gtest/gtest.h>

#include <string>

#include "app/bot/LevelBot.h"
#include "tests/app/bot/LevelInPlay.h"

namespace {

using LevelInPlay = bottest::LevelInPlay<edgefall::bot::LevelBot>;

// How much of the stick points towards the enemy's corner of the floor (+x, +z).
float towardsTheEnemy(ef::Vec2 stick) {
    return stick.x + stick.y;
}

TEST(LevelBot, AWaveThatStopsShrinkingIsLeftForTheTriggerAfterTwentySeconds) {
    LevelInPlay level(1);
    EXPECT_GT(towardsTheEnemy(level.playUntil(1.0)), 0.5f) << "after the enemy";
    EXPECT_GT(towardsTheEnemy(level.playUntil(19.5)), 0.0f) << "still after it";
    EXPECT_LT(towardsTheEnemy(level.playUntil(20.5)), -0.5f) << "off to the trigger";
}

TEST(LevelBot, ALossIsReportedAsAFallOrAsTheTimeoutItGaveUpAt) {
    struct Case {
        double failsAt;  // simulated seconds
        const char* reason;
    };
    const Case cases[] = {{5.0, "fell"}, {239.0, "fell"}, {241.0, "timeout"}};  // it gives up at 240 s
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failsAt);
        LevelInPlay level(1);
        level.playUntil(c.failsAt);
        const edgefall::bot::LevelOutcome& lost = level.fail();
        EXPECT_FALSE(lost.won);
        EXPECT_EQ(lost.reason, c.reason);
        EXPECT_NE(level.lines.str().find(R"("result":"lose")"), std::string::npos) << level.lines.str();
        EXPECT_NE(level.lines.str().find(std::string(R"("reason":")") + c.reason + '"'), std::string::npos)
            << level.lines.str();
    }
}

}  // namespace
