#pragma once
// The title of a level as the player reads it: "Level " and its number counted from 1 (the saved number
// counts from 0). Widened before adding, so that no stored number overflows.

#include <cstdint>
#include <string>

inline std::string levelTitle(int zeroBasedLevel) {
    return "Level " + std::to_string(static_cast<std::int64_t>(zeroBasedLevel) + 1);
}
