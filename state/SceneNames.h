#pragma once
// The game's two scenes, by the names their files carry in data/scenes/: the menu and the level (every
// environment of the level lives in the one level scene).

#include <array>

namespace scenes {

inline constexpr const char* kMenu = "0";
inline constexpr const char* kLevel = "1";
// The scenes the game cannot start without: registered even when their files are missing, so that loading
// one fails with a message naming the file.
inline constexpr std::array<const char*, 2> kRequired{kMenu, kLevel};

}  // namespace scenes
