#pragma once
// A test player: a player of levels (LevelPlayer) that stands in for a kind of person, to see how the game
// treats them. Its summary line names it and gives the stored coins at the end (`balance`), with whatever
// whole numbers the player adds.

#include <string>
#include <utility>
#include <vector>

#include "app/bot/LevelPlayer.h"

namespace edgefall::bot {

class TestPlayer : public LevelPlayer {
public:
    using LevelPlayer::LevelPlayer;

protected:
    // The player's name in its summary line, and the whole numbers it adds there.
    virtual const char* name() const = 0;
    virtual std::vector<std::pair<std::string, long long>> summaryExtras() const { return {}; }

    std::string summary(const ef::World& world) const override;
};

}  // namespace edgefall::bot
