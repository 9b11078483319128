#pragma once
// What a player sees of the level on show: the floor (its slabs and the blocks standing on it), the
// next-round trigger and the finish, read once per level from the shown environment. The players of levels
// (the bot and the test players) walk by it; nothing is changed.

#include "app/bot/PushPlanner.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class GamePlay;

namespace edgefall::bot {

struct LevelView {
    Arena arena;
    ef::Ref<ef::Entity> nextRound;  // the trigger that starts round 1
    ef::Ref<ef::Entity> finish;     // touching it wins the level
};

// The view of the environment the level flow shows; false (and `view` untouched) while it shows none or
// the environment has no floor.
bool readLevelView(const GamePlay& play, LevelView& view);

}  // namespace edgefall::bot
