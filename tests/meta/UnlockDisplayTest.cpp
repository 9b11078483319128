// The unlock displays of the result flow: the skin preview's accessories and material, and the tool
// preview.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "match/GamePlay.h"
#include "meta/UnLockedPlayer.h"
#include "meta/UnLockedTool.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "state/MatchState.h"
#include "state/PrefKeys.h"

namespace {

// Builds a display entity that starts inactive, fills in its component's references, and only then
// activates it, so the component finds a complete setup. What to show comes from outside the
// component: the skin preview follows MaterialNumber on the GamePlay registered in the world's
// MatchState, the tool preview the saved ToolNumber preference. The outcome is read back from the
// active flags of the child entities and, for the skin, from the body's material.
TEST(UnlockedSkinPreview, DressesTheNewSkin) {
    struct Case {
        int skin;
        std::set<int> props;  // Props entries active afterwards
        bool hair;            // Uni_Hair active afterwards (it starts active)
        bool goggles;         // Uni_gogals active afterwards (it starts inactive)
    };
    // Skins 0 to 2 each own a pair of props, 2 * skin and 2 * skin + 1, so skin 2 shows props 4
    // and 5. Skin 3 has the single prop 6 and is the one row with goggles. Skins 4, 7 and 10 show
    // no prop and also hide the hair.
    const Case cases[] = {
        {0, {0, 1}, true, false}, {1, {2, 3}, true, false}, {2, {4, 5}, true, false},
        {3, {6}, true, true},     {4, {}, false, false},    {7, {}, false, false},
        {8, {7}, true, false},    {9, {8}, true, false},    {10, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin));
        // A fresh world for each row keeps active flags and the registered GamePlay of one skin
        // from leaking into the next.
        ef::World world;
        ef::Entity& level = world.createEntity("Level");
        level.setActive(false);
        GamePlay& play = level.addComponent<GamePlay>();
        play.MaterialNumber = c.skin;
        MatchState::of(world).setInstance(play);

        ef::Entity& display = world.createEntity("UnlockedPlayer");
        display.setActive(false);
        auto& preview = display.addComponent<UnLockedPlayer>();
        auto& body = world.createEntity("Body", &display).addComponent<ef::SkinnedMeshRenderer>();
        preview.Playerskin = &body;
        // Eleven materials give indices 0 to 10, enough for the highest skin in the table. Each is
        // a separate object, so comparing pointers at the end tells which one was chosen.
        for (int i = 0; i < 11; ++i) preview._mats.push_back(std::make_shared<ef::Material>());
        for (int i = 0; i < 9; ++i) {
            ef::Entity& prop = world.createEntity("Prop" + std::to_string(i), &display);
            prop.setActive(false);
            preview.Props.emplace_back(&prop);
        }
        ef::Entity& hair = world.createEntity("Hair", &display);
        ef::Entity& goggles = world.createEntity("Goggles", &display);
        goggles.setActive(false);
        preview.Uni_Hair = &hair;
        preview.Uni_gogals = &goggles;

        display.setActive(true);
        world.step();
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(preview.Props[static_cast<std::size_t>(i)]->activeSelf(), c.props.count(i) == 1)
                << "prop " << i;
        EXPECT_EQ(hair.activeSelf(), c.hair);
        EXPECT_EQ(goggles.activeSelf(), c.goggles);
        EXPECT_EQ(body.sharedMaterial(), preview._mats[static_cast<std::size_t>(c.skin)]);
    }
}

TEST(UnlockedToolPreview, ShowsTheSavedToolEachTimeItIsEnabled) {
    ef::World world;
    auto& prefs = world.module<ef::PrefStore>();
    ef::Entity& display = world.createEntity("UnlockedTool");
    display.setActive(false);
    auto& preview = display.addComponent<UnLockedTool>();
    for (int i = 0; i < 3; ++i) {
        ef::Entity& tool = world.createEntity("Tool" + std::to_string(i), &display);
        tool.setActive(false);
        preview.Tools.emplace_back(&tool);
    }
    // Writes one digit per tool, index 0 first, so "010" means that only tool 1 is active.
    const auto shown = [&] {
        std::string s;
        for (const auto& tool : preview.Tools) s += tool->activeSelf() ? '1' : '0';
        return s;
    };

    prefs.setInt(prefkeys::ToolNumber, 1);
    display.setActive(true);
    EXPECT_EQ(shown(), "010");
    display.setActive(false);
    // The number changes while the display is inactive, so the next activation has to read it
    // again. That turns on tool 2 without turning off tool 1, hence "011".
    prefs.setInt(prefkeys::ToolNumber, 2);
    display.setActive(true);
    EXPECT_EQ(shown(), "011") << "the earlier preview is left as it was";

    display.setActive(false);
    prefs.setInt(prefkeys::ToolNumber, 3);  // the tool counter can pass the last tool
    // The capture must exist before the activation that logs. Index 3 is one past the three tools,
    // so the flags stay as they were and the log names the index.
    ef::LogCapture log;
    display.setActive(true);
    EXPECT_EQ(shown(), "011");
    EXPECT_TRUE(log.contains("Tools has no object at index 3"));
}

}  // namespace
