#pragma once
// A reward level of the shipped scenes won the quickest way, for tests of the screens that follow: from a
// store that has not played it, the player is put at the finish, and the world runs on until the unlock
// panel shows (two seconds after the finish).

#include <gtest/gtest.h>

#include <cstddef>

#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"

namespace eftest {

// Wins the level of `environment` (a reward environment) in `world`, which loads the shipped scenes, on a
// screen of `screen` pixels.
inline ::testing::AssertionResult winRewardLevel(ef::World& world, int environment, ef::Vec2 screen) {
    ef::PrefStore& store = world.module<ef::PrefStore>();
    store.setInt(prefkeys::LevelNumber, environment);
    store.setInt(prefkeys::EnvironmentNumber, environment);
    world.input().next().screenSize = screen;
    if (!world.loadSceneNow("1")) return ::testing::AssertionFailure() << "the level scene did not load";
    world.step();
    GamePlay& play = *GamePlay::Instance(world);
    const ef::Vec3 finish = play.Environments.at(static_cast<std::size_t>(environment))
                                ->findChild("Finish")
                                ->transform()
                                .position();
    play.player->transform().setPosition({finish.x, 0.0f, finish.z - 0.8f});
    world.stepSeconds(2.5f);
    return ::testing::AssertionSuccess();
}

}  // namespace eftest
