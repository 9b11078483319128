// The menu's skin panel: the painting rule, choosing a skin, locked skins and leaving the panel.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/meta/MenuFixture.h"

namespace {

using eftest::MenuFixture;

// Expected background of each button for an unlocked maximum and a selected skin.
void expectPainted(const MenuFixture& f, int unlocked, int selected) {
    for (int i = 0; i < static_cast<int>(f.skins.size()); ++i) {
        // Selection is tested before the lock. With unlocked 2 and selected 1, button 1 is
        // selected, 0 and 2 are unselected, and 3 and above are locked.
        const char* expected = i == selected ? "selected" : (i > unlocked ? "locked" : "unselected");
        EXPECT_EQ(f.skinBackground(i), expected) << "button " << i;
    }
    EXPECT_EQ(f.large->sprite, f.pictures[static_cast<std::size_t>(selected)]);
}

// Starts each test with skins 0 to 2 unlocked, skin 1 saved as the choice and the panel open. The
// store is filled before start, which paints from it.
struct SkinPanel : ::testing::Test {
    SkinPanel() {
        f.prefs.setInt(prefkeys::MaterialNumber, 2);
        f.prefs.setInt(prefkeys::SelectedNumber, 1);
        f.start();
        EXPECT_TRUE(f.openSkins->press());
    }
    MenuFixture f;
};

TEST(SkinStartUp, FreshStoreSelectsTheFirstSkinAndLocksTheRest) {
    MenuFixture f;
    f.start();
    expectPainted(f, 0, 0);
    EXPECT_EQ(f.menu->Selectednumber, 0);
}

TEST_F(SkinPanel, StartUpPaintsTheSavedChoice) {
    expectPainted(f, 2, 1);
    EXPECT_EQ(f.menu->Selectednumber, 1);
    EXPECT_FALSE(f.home->activeSelf());
    EXPECT_TRUE(f.skinPanel->activeSelf());
}

TEST_F(SkinPanel, ChoosingStoresOnlyWhenThePanelIsLeft) {
    ASSERT_TRUE(f.skins[2]->press());
    expectPainted(f, 2, 2);
    EXPECT_EQ(f.menu->Selectednumber, 2);
    EXPECT_EQ(f.prefs.getInt(prefkeys::SelectedNumber), 1) << "clicking stores nothing";
    ASSERT_TRUE(f.skins[0]->press());
    expectPainted(f, 2, 0);
    EXPECT_EQ(f.prefs.getInt(prefkeys::SelectedNumber), 1);

    // Skin 0 was the last one chosen, so choosing 2 again makes the value written on leaving
    // differ from both the saved 1 and that 0.
    ASSERT_TRUE(f.skins[2]->press());
    ASSERT_TRUE(f.back->press());
    EXPECT_EQ(f.prefs.getInt(prefkeys::SelectedNumber), 2);
    EXPECT_TRUE(f.home->activeSelf());
    EXPECT_FALSE(f.skinPanel->activeSelf());
}

TEST_F(SkinPanel, LockedClickKeepsThePaintButResetsTheChoiceToTheSavedOne) {
    ASSERT_TRUE(f.skins[2]->press());
    ASSERT_TRUE(f.skins[5]->press());
    expectPainted(f, 2, 2);
    // Paint and choice part here: button 2 still looks selected, but the choice is back at the
    // saved 1, and that is what leaving the panel stores.
    EXPECT_EQ(f.menu->Selectednumber, 1);
    ASSERT_TRUE(f.back->press());
    EXPECT_EQ(f.prefs.getInt(prefkeys::SelectedNumber), 1);
}

TEST_F(SkinPanel, ButtonNotNamedByNumberIsReportedAndIgnored) {
    ASSERT_TRUE(f.skins[2]->press());
    // The click takes the skin number from the entity's name. Reading an unreadable name as 0
    // would select skin 0, so skin 2 is chosen beforehand to make that visible.
    f.skins[0]->entity().setName("First");
    ef::LogCapture log;
    ASSERT_TRUE(f.skins[0]->press());
    EXPECT_TRUE(log.contains("skin button 'First' is not named by its skin number"));
    expectPainted(f, 2, 2);
    EXPECT_EQ(f.menu->Selectednumber, 2);
}

}  // namespace
