#pragma once
// A miniature level of real level-flow components for the tests of the players of levels (the bot, the test
// players), played frame by frame.

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

#include "app/bot/LevelOutcome.h"
#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/NextRound.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/UiComponents.h"
#include "tests/app/bot/LevelPanels.h"

namespace bottest {

// A 20 m square floor with its top at 0, the player in the middle, one enemy that nothing knocks out in
// front and to the right, the next-round trigger behind and to the left, and the level's panels; played by
// `Player` (a LevelPlayer made with the given arguments and the lines to write to).
template <class Player>
struct LevelInPlay {
    ef::LogCapture quiet;  // the miniature level leaves most of the level start's fields empty
    ef::World world;
    GameManager* manager = nullptr;
    GamePlay* play = nullptr;
    std::ostringstream lines;
    Player player;

    template <class... Arguments>
    explicit LevelInPlay(Arguments&&... arguments) : player(std::forward<Arguments>(arguments)..., &lines) {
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

    // Lets the player play until `seconds` of simulated time; the stick it holds in the last frame.
    ef::Vec2 playUntil(double seconds) {
        ef::Vec2 stick(0.0f);
        while (world.clock().time() < seconds) {
            player.drive(world, world.input().next());
            stick = world.input().next().moveAxes;
            world.step();
        }
        return stick;
    }

    // The level fails (the player fell out) and the player presses the failed panel's retry.
    const edgefall::bot::LevelOutcome& fail() {
        manager->gameState = GameManager::GameState::end;
        play->Panels[0]->setActive(false);
        play->Panels[2]->setActive(true);
        const double end = world.clock().time() + 2.0;
        while (player.outcomes().empty() && world.clock().time() < end) {
            player.drive(world, world.input().next());
            world.step();
        }
        EXPECT_EQ(player.outcomes().size(), 1u);
        return player.outcomes().front();
    }
};

}  // namespace bottest
