// Coins as the level scene ships them: a revealed coin touched by the player's tool is collected, a coin
// image flies to the in-play panel's icon, and the counter shows the level's coins.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ComponentTypes.h"
#include "match/GamePlay.h"
#include "meta/Coin.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

TEST(LevelCoins, ACoinTouchedByTheToolFliesToTheIconAndCounts) {
    ef::ComponentRegistry registry;
    ef::World world;
    edgefall::registerAllComponentTypes(registry);
    edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, kData));
    ASSERT_TRUE(world.loadSceneNow("1"));
    world.step();

    GamePlay& play = *GamePlay::Instance(world);
    ef::Entity* coins = play.CoinsGroup.at(0).get();
    ASSERT_NE(coins, nullptr);
    ASSERT_GT(coins->childCount(), 0);
    ef::Entity& coin = *coins->child(0);
    ASSERT_NE(coin.getComponent<Coin>(), nullptr);
    const ef::Ref<ef::Entity> coinRef(coin);
    const Player& player = *play.player->getComponent<Player>();
    const ef::Entity& tool = *player.MainTools.at(0);  // the bat, carried with a fresh store
    coin.transform().setPosition(tool.transform().position());
    coin.setActive(true);

    ef::Entity* canvas = world.findByName("Canvas");
    ASSERT_NE(canvas, nullptr);
    ef::Entity* icon = canvas->findChild("InPlay")->findChild("CoinIcon");
    ASSERT_NE(icon, nullptr);
    const int iconChildren = icon->childCount();
    world.stepFrames(3);
    EXPECT_EQ(coinRef.get(), nullptr) << "collected";
    EXPECT_EQ(icon->childCount(), iconChildren + 1) << "a coin image flies to the icon";

    world.stepFrames(180);  // the flight (1 s) and the two punches
    EXPECT_EQ(play.LevelCoins, 1);
    const ef::Text* counter = canvas->findChild("InPlay")->findChild("CoinCount")->getComponent<ef::Text>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, "1");
    EXPECT_EQ(icon->childCount(), iconChildren) << "the flying image is gone";
}

}  // namespace
