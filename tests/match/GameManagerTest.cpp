// The game manager's start-up: the saved tool, the singleton, and the activation of the player and tool.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "tests/player/PlayerRig.h"
#include "tests/support/TempFolder.h"

namespace {

// The stored number and the index of the active tool are kept apart because they differ past the
// last tool: a stored 7 stays 7 while the object at index 2 is switched on.
struct StartCase {
    const char* name;
    std::optional<int> stored;  // "ToolNumber", absent when empty
    GameManager::ToolType sceneType;
    int toolNumber;
    GameManager::ToolType selected;
    int activeTool;  // the Tools entry switched on
};

TEST(GameManagerStartUp, SavedToolPicksTypeAndActivatesThatTool) {
    using T = GameManager::ToolType;
    // In the first three cases the scene's type differs from the expected one, so the manager has
    // to change it. In the last two they are equal, because there the scene's type must survive.
    const StartCase cases[] = {
        {"empty store", std::nullopt, T::Tool3, 0, T::Tool1, 0},
        {"tool 1", 1, T::Tool1, 1, T::Tool2, 1},
        {"tool 2", 2, T::Tool1, 2, T::Tool3, 2},
        // Past the last tool: the stored value is kept, the type keeps its scene value, the last tool is
        // used.
        {"tool 3", 3, T::Tool2, 3, T::Tool2, 2},
        {"tool 7", 7, T::Tool1, 7, T::Tool1, 2},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        // With no value the key is left out altogether, so the first case covers a missing entry,
        // which reads as tool 0, and not a stored 0.
        if (c.stored) rig.prefs().setInt(prefkeys::ToolNumber, *c.stored);
        // Has to be set before start(), which is when the manager reads the store and overrides
        // the type.
        rig.manager->SelectedType = c.sceneType;
        rig.start();
        EXPECT_EQ(GameManager::Instance(rig.world), rig.manager.get());
        EXPECT_EQ(rig.manager->ToolNumber, c.toolNumber);
        EXPECT_EQ(rig.manager->SelectedType, c.selected);
        EXPECT_TRUE(rig.playerEntity().activeSelf());
        // All three models are checked, so a second tool left switched on fails as well as the
        // wrong one.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rig.models[static_cast<std::size_t>(i)]->activeSelf(), i == c.activeTool);
    }
}

TEST(GameManagerStartUp, PlayerSetUpRunsAfterTheToolIsKnown) {
    // The player's set-up reads the manager's tool: its upgrade lands on tool 1 and it enters `start`.
    PlayerRig rig;
    rig.prefs().setInt(prefkeys::ToolNumber, 1);
    // Scale level 2 gives 1.05 here and level 4 gives 1.1 in the saved file test, which is 0.025
    // for each level. Tool 0 stays at 1, so the growth goes to the carried tool alone.
    rig.prefs().setInt(prefkeys::ScaleLevel, 2);
    rig.start();
    EXPECT_FLOAT_EQ(rig.tool(1).transform().localScale().x, 1.05f);
    EXPECT_FLOAT_EQ(rig.tool(0).transform().localScale().x, 1.0f);
    EXPECT_EQ(rig.manager->gameState, GameManager::GameState::start);
}

TEST(GameManagerStartUp, InstanceReadsMissingOnceTheManagerIsGone) {
    PlayerRig rig;
    rig.start();
    ASSERT_TRUE(GameManager::Instance(rig.world));
    rig.world.destroy(rig.manager->entity());
    // destroy() takes effect with the step, so the lookup is made after it.
    rig.world.step();
    EXPECT_FALSE(GameManager::Instance(rig.world));
}

TEST(GameManagerStartUp, MissingPlayerOrToolIsReported) {
    PlayerRig rig;
    rig.manager->playerScript = nullptr;
    // One entry is left, at index 0. The stored tool 2 is a valid number but now points past the
    // list, and the log has to name that index.
    rig.manager->Tools.resize(1);
    rig.prefs().setInt(prefkeys::ToolNumber, 2);
    ef::LogCapture log;
    rig.start();
    EXPECT_TRUE(log.contains("playerScript names no player"));
    EXPECT_TRUE(log.contains("Tools has no object at index 2"));
    // Without playerScript the manager has no player to switch on, so the entity stays inactive as
    // the rig built it.
    EXPECT_FALSE(rig.playerEntity().activeSelf());
}

TEST(GameManagerStartUp, SavedProgressFileGivesToolSkinAndGrownTool) {
    // Declared outside the inner block so that the folder outlives the rig whose store is opened
    // in it.
    const eftest::TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before open() reads it.
    std::ofstream(folder / "prefs.json")
        << R"({"ints": {"ToolNumber": 1, "SelectedNumber": 3, "ScaleLevel": 4},
                                               "strings": {}})";
    {
        PlayerRig rig;
        ASSERT_TRUE(rig.prefs().open(folder));
        rig.start();
        EXPECT_EQ(rig.manager->SelectedType, GameManager::ToolType::Tool2);
        EXPECT_TRUE(rig.models[1]->activeSelf());
        EXPECT_TRUE(rig.player->Tool2Props[6]->activeSelf());
        EXPECT_TRUE(rig.player->Uni_gogals[1]->activeSelf());
        EXPECT_FLOAT_EQ(rig.tool(1).transform().localScale().x, 1.1f);
        // Tool 1 is carried by the model at index 1, so its body is Playerskin[1], and the saved
        // SelectedNumber 3 picks the material at index 3.
        EXPECT_EQ(rig.player->Playerskin[1]->sharedMaterial(), rig.player->_mats[3]);
    }
}

}  // namespace
