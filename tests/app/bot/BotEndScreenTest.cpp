// The bot at the end screens of real level-flow components: it presses the result window's next button
// with the pointer, postpones the rate prompt, plays the next level after the reload, and reports each.

#include <gtest/gtest.h>

#include <sstream>

#include "app/bot/LevelBot.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/UiComponents.h"
#include "state/PrefKeys.h"
#include "tests/app/bot/LevelPanels.h"

namespace {

// A level scene that opens already won: the match has ended and the result window shows its buttons.
bool wonLevel(ef::World& world) {
    ef::Entity& manager = world.createEntity("GameManager");
    manager.addComponent<GameManager>().gameState = GameManager::GameState::end;
    auto& play = world.createEntity("GamePlay").addComponent<GamePlay>();
    bottest::addPanels(world, play, 1);
    bottest::addButton(world, play, 1, "Next", "NextLevel");
    bottest::addButton(world, play, 4, "Later", "CloseRatingWindow");
    bottest::addButton(world, play, 2, "Retry", "RestartLevel");
    return true;
}

TEST(BotEndScreens, AdvancesThroughTheResultWindowAndPostponesTheRatePrompt) {
    ef::LogCapture quiet;  // the miniature level leaves the level start's fields empty
    ef::World world;
    ef::installUiModules(world);
    world.scenes().add("1", wonLevel);
    auto& prefs = world.module<ef::PrefStore>();
    prefs.setInt(prefkeys::Rated, 9);  // the first advance asks for a rating
    ASSERT_TRUE(world.loadSceneNow("1"));

    std::ostringstream lines;
    edgefall::bot::LevelBot bot(2, &lines);
    for (int frame = 0; frame < 60 * 20 && !bot.finished(world); ++frame) {
        bot.drive(world, world.input().next());
        world.step();
    }
    ASSERT_TRUE(bot.finished(world));
    ASSERT_EQ(bot.outcomes().size(), 2u);
    EXPECT_EQ(bot.outcomes()[0].level, 0);
    EXPECT_EQ(bot.outcomes()[1].level, 1);
    EXPECT_TRUE(bot.outcomes()[0].won);
    EXPECT_EQ(prefs.getInt(prefkeys::LevelNumber, 0), 2);
    EXPECT_EQ(prefs.getInt(prefkeys::EnvironmentNumber, 0), 2);
    EXPECT_EQ(prefs.getInt(prefkeys::Rated, 1), 11);  // 10 asked and was postponed, 11 advanced at once
    EXPECT_EQ(world.sceneLoadCount(),
              3);  // the first load, the postponed prompt's reload, the second advance
    std::string line;
    int count = 0;
    std::istringstream read(lines.str());
    while (std::getline(read, line)) ++count;
    EXPECT_EQ(count, 3);  // two levels and the summary
    EXPECT_NE(lines.str().find("\"summary\":true,\"levels\":2,\"wins\":2"), std::string::npos);
}

}  // namespace
