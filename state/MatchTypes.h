#pragma once
// The match state and the carried tool, as the game manager holds them (GameManager::GameState and
// GameManager::ToolType name these) and the player, its tools and the interface read them.

// The match state: the player's set-up enters start; a failed or completed level enters end. Nothing
// enters pause.
enum class GameState { start = 0, pause = 1, end = 2 };

// The tool the player carries; its value is the tool number that indexes every per-tool array.
enum class ToolType { Tool1 = 0, Tool2 = 1, Tool3 = 2 };
