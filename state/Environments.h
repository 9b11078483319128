#pragma once
// How many environments the levels walk through: the level scene holds one arena per environment, and
// data/themes/environments.json one entry each (its theme and its enemies' skin), which the level
// generator checks against this number.

inline constexpr int kEnvironmentCount = 45;
