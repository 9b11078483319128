// The bot in a level of real level-flow components: a wave it makes no progress against is left for the
// next-round trigger after 20 simulated seconds, and a lost level is reported as fallen, or as given up
// once the bot ran out of time and walked off.

#include <gtest/gtest.h>

#include <sstream>

#include "app/bot/LevelBot.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/NextRound.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiComponents.h"
#include "tests/app/bot/LevelPanels.h"

namespace {

// A 20 m square floor with its top at 0, the player in the middle, one enemy that nothing knocks out in
// front and to the right, the next-round trigger behind and to the left, and the level's panels.
struct LevelInPlay {
    ef::LogCapture quiet;  // the miniature level leaves most of the level start's fields empty
    ef::World world;
    GameManager* manager = nullptr;
    GamePlay* play = nullptr;
    std::ostringstream lines;
    edgefall::bot::LevelBot bot{1, &lines};

    LevelInPlay() {
        ef::installUiModules(world);
        manager = &world.createEntity("GameManager").addComponent<GameManager>();
        play = &world.createEntity("GamePlay").addComponent<GamePlay>();
        ef::Entity& arena = world.createEntity("Environment0");
        ef::Entity& floor = world.createEntity("Floor", &arena);
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<ef::BoxCollider>().setSize({20, 1, 20});
        ef::Entity& gate = world.createEntity("NextRound", &arena);
        gate.transform().setPosition({-6, 0.5f, -6});
        gate.addComponent<ef::BoxCollider>().setTrigger(true);
        gate.addComponent<NextRound>();
        play->Environments.emplace_back(&arena);
        play->player = &world.createEntity("Player");

        bottest::addPanels(world, *play, 0);
        bottest::addButton(world, *play, 2, "Retry", "RestartLevel");

        world.step();  // the level start
        manager->gameState = GameManager::GameState::start;
        ef::Entity& enemy = world.createEntity("Enemy");
        enemy.transform().setPosition({6, 0.5f, 6});
        play->listEnemy = {&enemy};
    }

    // Lets the bot play until `seconds` of simulated time; the stick it holds in the last frame.
    ef::Vec2 playUntil(double seconds) {
        ef::Vec2 stick(0.0f);
        while (world.clock().time() < seconds) {
            bot.drive(world, world.input().next());
            stick = world.input().next().moveAxes;
            world.step();
        }
        return stick;
    }

    // The level fails (the player fell out) and the bot presses the failed panel's retry.
    const edgefall::bot::LevelOutcome& fail() {
        manager->gameState = GameManager::GameState::end;
        play->Panels[0]->setActive(false);
        play->Panels[2]->setActive(true);
        const double end = world.clock().time() + 2.0;
        while (bot.outcomes().empty() && world.clock().time() < end) {
            bot.drive(world, world.input().next());
            world.step();
        }
        EXPECT_EQ(bot.outcomes().size(), 1u);
        return bot.outcomes().front();
    }
};

// How much of the stick points towards the enemy's corner of the floor (+x, +z).
float towardsTheEnemy(ef::Vec2 stick) {
    return stick.x + stick.y;
}

TEST(LevelBot, AWaveThatStopsShrinkingIsLeftForTheTriggerAfterTwentySeconds) {
    LevelInPlay level;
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
        LevelInPlay level;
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
