// The strike as the level scene ships it: with each tool carried, a strike (the strike button opens one)
// throws an enemy that stands in front of the tool (the bat and the blades through their detectors, the
// launcher through its missile).

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ComponentTypes.h"
#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "player/StrikeInput.h"
#include "state/PrefKeys.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

struct LevelStrike : ::testing::Test {
    LevelStrike() {
        edgefall::registerAllComponentTypes(registry);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, kData));
    }

    // Loads the level carrying `tool`, lets the strikes of the first 1.5 s pass (the animator strikes while
    // the player stands still), and puts the wave's first enemy `ahead` metres in front of the tool's
    // detector (the launcher's: of its first spawn point), on the floor.
    Enemy& levelWithEnemyAhead(GameManager::ToolType tool, float ahead) {
        world.module<ef::PrefStore>().setInt(prefkeys::ToolNumber, static_cast<int>(tool));
        EXPECT_TRUE(world.loadSceneNow("1"));
        world.stepFrames(90);
        GamePlay& play = *GamePlay::Instance(world);
        EXPECT_FALSE(play.listEnemy.empty());
        ef::Entity& enemy = *play.listEnemy.front();
        const ef::Transform& player = play.player->transform();
        const Player& script = *play.player->getComponent<Player>();
        const std::size_t n = static_cast<std::size_t>(tool);
        const ef::Entity& aim = tool == GameManager::ToolType::Tool3 ? *script.BulletSpanwPoint.at(0)
                                                                     : script._ScaleUpWeapon.at(n)->entity();
        ef::Vec3 at = aim.transform().position() + player.forward() * ahead;
        at.y = player.position().y;
        enemy.transform().setPosition(at);
        if (auto* body = enemy.getComponent<ef::Rigidbody>()) body->setVelocity(ef::Vec3(0.0f));
        return *enemy.getComponent<Enemy>();
    }

    void pressStrike() {
        world.input().next().buttons[StrikeInput::kButton] = true;
        world.step();
        world.input().next().buttons[StrikeInput::kButton] = false;
    }

    ef::ComponentRegistry registry;
    ef::World world;
};

TEST_F(LevelStrike, AStrikeThrowsTheEnemyInFrontWithEveryTool) {
    struct Case {
        GameManager::ToolType tool;
        float ahead;  // metres from the player to the enemy
    };
    for (const Case c : {Case{GameManager::ToolType::Tool1, 0.5f}, Case{GameManager::ToolType::Tool2, 0.5f},
                         Case{GameManager::ToolType::Tool3, 3.0f}}) {
        SCOPED_TRACE("tool " + std::to_string(static_cast<int>(c.tool)));
        Enemy& enemy = levelWithEnemyAhead(c.tool, c.ahead);
        const ef::Entity& player = *GamePlay::Instance(world)->player;
        ASSERT_FALSE(enemy.fall) << "nothing touched it yet";
        const ef::Vec3 start = enemy.transform().position();

        pressStrike();
        Player& script = *player.getComponent<Player>();
        const ScalpeUpObject* detector = script._ScaleUpWeapon.at(static_cast<std::size_t>(c.tool)).get();
        ASSERT_NE(detector, nullptr);
        EXPECT_TRUE(detector->isfire) << "the press opens the carried tool's window";
        world.stepFrames(30);

        EXPECT_TRUE(enemy.fall) << "the enemy was hit";
        const ef::Vec3 moved = enemy.transform().position() - start;
        EXPECT_GT(glm::dot(moved, player.transform().forward()), 0.5f) << "thrown away from the player";
    }
}

TEST_F(LevelStrike, TheLauncherFiresMissilesOfItsTemplate) {
    levelWithEnemyAhead(GameManager::ToolType::Tool3, 6.0f);
    pressStrike();
    world.stepFrames(12);  // the volley leaves 0.15 s after the strike
    int missiles = 0;
    for (const auto& root : world.roots()) {
        const Bullet* bullet = root->getComponent<Bullet>();
        if (!bullet || bullet->_typeweapon != Bullet::TypeofWeapon::Missle) continue;
        ++missiles;
        EXPECT_TRUE(root->hasTag("Weapon"));
        const ef::Rigidbody* body = root->getComponent<ef::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(glm::length(body->velocity()), 5.0f) << "launched";
    }
    // One per strike outside a fever strike: the press and the standing player's own strikes.
    EXPECT_GE(missiles, 1);
}

}  // namespace
