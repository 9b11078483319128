// The first minute of a new player (CTest first_minute_hint): on a fresh store the first level says "Drag
// to move" until the player moves, then "Stand still to swing — push them off the edge!" until the first
// knock-out; the next run shows neither. The autoplay bot plays, through the input alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ComponentTypes.h"
#include "app/bot/LevelBot.h"
#include "match/GameManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "presentation/FirstLevelHint.h"
#include "tests/support/ShippedScenes.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kFrames = 60 * 60;  // the first minute

// What the hint layer shows, frame by frame: "move", "swing", "both" or "".
struct HintTrace {
    std::vector<std::string> changes;  // each different state, in order, from the first frame
    int firstKnockOutFrame = -1;
    int swingEndedFrame = -1;  // when the second hint went
};

// One run: the menu is skipped, the level scene loaded from the stores in `folder`, the bot playing.
HintTrace playTheFirstMinute(const std::filesystem::path& folder) {
    ef::ComponentRegistry registry;
    ef::World world;
    edgefall::registerAllComponentTypes(registry);
    edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, eftest::kShippedData));
    world.module<ef::PrefStore>().open(folder);
    world.module<ef::SettingsStore>().open(folder);
    edgefall::bot::LevelBot bot(1, nullptr);
    HintTrace trace;
    if (!world.loadSceneNow("1")) {
        ADD_FAILURE() << "the level scene did not load";
        return trace;
    }
    const ef::Entity* move = world.findByPath("/Canvas/Hint/Move");
    const ef::Entity* swing = world.findByPath("/Canvas/Hint/Swing");
    if (!move || !swing) {
        ADD_FAILURE() << "the level has no hints";
        return trace;
    }
    const std::string swingText = swing->findChild("Text")->getComponent<ef::Text>()->text;
    EXPECT_EQ(swingText, "Stand still to swing \xE2\x80\x94\npush them off the edge!");
    EXPECT_EQ(move->findChild("Text")->getComponent<ef::Text>()->text, "Drag to move");
    for (int frame = 0; frame < kFrames && !bot.finished(world); ++frame) {
        bot.drive(world, world.input().next());
        world.step();
        if (bot.finished(world)) break;  // the level was won and the scene reloaded: the hints are gone
        const bool m = move->activeInHierarchy(), s = swing->activeInHierarchy();
        const std::string state = m && s ? "both" : m ? "move" : s ? "swing" : "";
        if (trace.changes.empty() || trace.changes.back() != state) {
            if (!trace.changes.empty() && trace.changes.back() == "swing") trace.swingEndedFrame = frame;
            trace.changes.push_back(state);
        }
        const GameManager* manager = GameManager::Instance(world);
        if (trace.firstKnockOutFrame < 0 && manager && manager->NumberOfEnemey > 0)
            trace.firstKnockOutFrame = frame;
    }
    return trace;
}

TEST(FirstMinuteHint, AFreshStoreShowsBothHintsInOrderAndTheNextRunNeither) {
    eftest::TempFolder folder;
    const HintTrace first = playTheFirstMinute(folder.path());
    // From the level's first frame the first hint, then the second, then nothing.
    EXPECT_EQ(first.changes, (std::vector<std::string>{"move", "swing", ""}));
    ASSERT_GE(first.firstKnockOutFrame, 0) << "the bot knocked nobody out in its first minute";
    EXPECT_EQ(first.swingEndedFrame, first.firstKnockOutFrame)
        << "the second hint goes with the first knock-out";

    const HintTrace next = playTheFirstMinute(folder.path());
    EXPECT_EQ(next.changes, (std::vector<std::string>{""}));
    EXPECT_GE(next.firstKnockOutFrame, 0);
}

// The hints speak of what the player last used: a key (or a gamepad) gives the keys' words and puts the
// hand that shows a drag away, a press of the pointer brings the touch words back.
TEST(FirstMinuteHint, TheWordsFollowTheLastInput) {
    eftest::TempFolder folder;
    ef::ComponentRegistry registry;
    ef::World world;
    edgefall::registerAllComponentTypes(registry);
    edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, eftest::kShippedData));
    world.module<ef::PrefStore>().open(folder.path());
    world.module<ef::SettingsStore>().open(folder.path());
    ASSERT_TRUE(world.loadSceneNow("1"));
    world.stepFrames(2);
    const ef::Text& move = *world.findByPath("/Canvas/Hint/Move/Text")->getComponent<ef::Text>();
    const ef::Text& swing = *world.findByPath("/Canvas/Hint/Swing/Text")->getComponent<ef::Text>();
    const ef::Entity& hand = *world.findByPath("/Canvas/Hint/Move/Hand");
    const std::string swingByKeys = "Stop, or press Space, to swing\n\xE2\x80\x94 push them off the edge!";
    EXPECT_EQ(move.text, "Drag to move");
    EXPECT_TRUE(hand.activeInHierarchy());

    ef::InputState& next = world.input().next();
    next.moveAxes = {0.0f, 0.5f};  // one frame of a key: too short to count as having moved
    world.step();
    next.moveAxes = ef::Vec2(0.0f);
    world.stepFrames(3);
    EXPECT_EQ(move.text, "WASD or arrows to move") << "the keys' words stay once the key is let go";
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_EQ(swing.text, swingByKeys);

    next.pointerPosition = {270, 200};
    next.pointerWentDown = next.pointerWentUp = true;  // a tap on the stick's area
    world.step();
    EXPECT_EQ(move.text, "Drag to move");
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_EQ(swing.text, "Stand still to swing \xE2\x80\x94\npush them off the edge!");

    next.tapped.insert("strike");  // Space
    world.step();
    EXPECT_EQ(move.text, "WASD or arrows to move");
}

}  // namespace
