// The generated scenes: the committed files are what the generator writes now, and every one of the
// 45 environments has each piece the level flow binds per environment.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/ComponentTypes.h"
#include "meta/MainMenu.h"
#include "meta/MenuCharacter.h"
#include "meta/OffLineEarning.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ef::Entity* find(ef::World& world, const std::string& path) { return world.findByPath(path); }

TEST(LevelContent, CommittedScenesAreWhatTheGeneratorWrites) {
    EXPECT_TRUE(readFile(kData / "scenes/1.scene.json") == levelgen::levelSceneText())
        << "data/scenes/1.scene.json is stale: run `levelgen data` and commit it";
    EXPECT_TRUE(readFile(kData / "scenes/0.scene.json") == levelgen::menuSceneText())
        << "data/scenes/0.scene.json is stale: run `levelgen data` and commit it";
}

struct LoadedScenes : ::testing::Test {
    LoadedScenes() {
        edgefall::registerAllComponentTypes(registry);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry, kData));
    }
    ef::ComponentRegistry registry;
    ef::World world;
};

TEST_F(LoadedScenes, EveryEnvironmentIsReachableAndComplete) {
    ef::LogCapture log;
    ASSERT_TRUE(world.loadSceneNow("1"));
    EXPECT_TRUE(log.entries().empty()) << log.entries()[0].message;
    ef::Entity* environments = find(world, "/Environments");
    ASSERT_NE(environments, nullptr);
    EXPECT_EQ(environments->childCount(), levelgen::kEnvironmentCount);

    std::set<std::string> footprints;
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const levelgen::EnvironmentPaths paths = levelgen::environmentPaths(e);
        ef::Entity* root = find(world, paths.environment);
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf()) << "only the chosen environment is shown";
        for (const std::string* path : {&paths.playerStart, &paths.playerEnd, &paths.cameraEnd, &paths.celebration}) {
            EXPECT_NE(find(world, *path), nullptr) << *path;
        }
        EXPECT_FALSE(find(world, paths.celebration)->activeSelf());

        const int round0 = find(world, paths.spawnGroup[0])->childCount();
        const int round1 = find(world, paths.spawnGroup[1])->childCount();
        EXPECT_GE(round0, 9);
        EXPECT_LE(round0, 20);
        EXPECT_GE(round1, 28) << "children 25 and 27 are the big enemies";
        for (int g = 0; g < 2; ++g) {
            ef::Entity* coins = find(world, paths.coinGroup[g]);
            ASSERT_NE(coins, nullptr);
            EXPECT_GT(coins->childCount(), 0);
            for (int i = 0; i < coins->childCount(); ++i) EXPECT_FALSE(coins->child(i)->activeSelf());
        }

        const auto* next = find(world, paths.nextRound)->getComponent<ef::BoxCollider>();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->isTrigger());
        const auto* finish = find(world, paths.finish)->getComponent<ef::BoxCollider>();
        ASSERT_NE(finish, nullptr);
        EXPECT_FALSE(finish->isTrigger()) << "the finish turns into a trigger when touched";
        // The trigger lies between the zones: after the start, before the finish.
        const float startZ = find(world, paths.playerStart)->transform().position().z;
        const float nextZ = find(world, paths.nextRound)->transform().position().z;
        const float finishZ = find(world, paths.finish)->transform().position().z;
        EXPECT_LT(startZ, nextZ);
        EXPECT_LT(nextZ, finishZ);

        int solid = 0;
        int walls = 0;
        ef::Entity* bounds = root->findChild("OutOfBounds");
        ASSERT_NE(bounds, nullptr);
        for (int i = 0; i < bounds->childCount(); ++i) {
            const auto* collider = bounds->child(i)->getComponent<ef::BoxCollider>();
            ASSERT_NE(collider, nullptr);
            (collider->isTrigger() ? walls : solid) += 1;
        }
        EXPECT_GE(solid, 1);
        EXPECT_GE(walls, 4);

        // Zones are 12–30 m across (the widest floor piece of each zone).
        ef::Entity* arena = root->findChild("Arena");
        float widest[2] = {0, 0};
        for (int i = 0; i < arena->childCount(); ++i) {
            const ef::Entity& piece = *arena->child(i);
            const char zone = piece.name()[0];
            if (zone != 'A' && zone != 'B') continue;
            const ef::Vec3 size = piece.getComponent<ef::BoxCollider>()->size;
            float& w = widest[zone == 'A' ? 0 : 1];
            w = std::max({w, size.x, size.z});
            footprints.insert(piece.name().substr(1));
        }
        for (float w : widest) {
            EXPECT_GE(w, 12.0f * 0.96f);  // a round floor's squares are a little narrower than its width
            EXPECT_LE(w, 30.0f);
        }
    }
    EXPECT_GE(footprints.size(), 4u) << "square, round, cross and tiered floors all occur";
}

TEST_F(LoadedScenes, EachEnvironmentRunsWhenShown) {
    ASSERT_TRUE(world.loadSceneNow("1"));
    ef::LogCapture log;
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        ef::Entity* root = find(world, levelgen::environmentPaths(e).environment);
        root->setActive(true);
        world.stepFrames(3);
        root->setActive(false);
    }
    for (const ef::LogEntry& entry : log.entries()) EXPECT_NE(entry.level, ef::LogLevel::Error) << entry.message;
}

TEST_F(LoadedScenes, TheMenuHasItsPanelsAndButtons) {
    ASSERT_TRUE(world.loadSceneNow("0"));
    struct Bound {
        const char* path;
        const char* operation;
    };
    for (const Bound& b : {Bound{"/Canvas/Home/Play", "LoadNextLevel"}, Bound{"/Canvas/Home/UpgradeScale", "UpdateScale"},
                           Bound{"/Canvas/Home/UpgradePower", "UpdatePower"},
                           Bound{"/Canvas/Home/Offline", "CheckOffLineEarning"},
                           Bound{"/Canvas/Home/Skins", "SkinShotButton"},
                           Bound{"/Canvas/SkinPanel/Back", "FromSkinToHome"}}) {
        ef::Entity* entity = find(world, b.path);
        ASSERT_NE(entity, nullptr) << b.path;
        const ef::Button* button = entity->getComponent<ef::Button>();
        ASSERT_NE(button, nullptr) << b.path;
        // The menu's call first; the back button then re-dresses the menu's character.
        ASSERT_GE(button->onPress.size(), 1u) << b.path;
        EXPECT_EQ(button->onPress.size(), std::string(b.path).ends_with("Back") ? 2u : 1u) << b.path;
        EXPECT_EQ(button->onPress[0].operation, b.operation) << b.path;
        EXPECT_EQ(button->onPress[0].target.get(), find(world, "/Menu")->getComponent<MainMenu>()) << b.path;
    }
    EXPECT_FALSE(find(world, "/Canvas/SkinPanel")->activeSelf());
    EXPECT_NE(find(world, "/Canvas/Home/UpgradeScale/Price"), nullptr);

    // The skin buttons: named by position, a picture as the first child, in the controller's array in
    // order, each passing itself to the click.
    ef::Entity* menu = find(world, "/Menu");
    ASSERT_NE(menu, nullptr);
    const MainMenu* controller = menu->getComponent<MainMenu>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Btn_ChracterSelectionButton.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("skin " + std::to_string(i));
        const ef::Button* button = controller->Btn_ChracterSelectionButton[static_cast<std::size_t>(i)].get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->entity().name(), std::to_string(i));
        ASSERT_GE(button->entity().childCount(), 1);
        const ef::Image* picture = button->entity().child(0)->getComponent<ef::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->sprite, nullptr);
        ASSERT_EQ(button->onPress.size(), 2u) << "the click, then the character re-dressed";
        EXPECT_EQ(button->onPress[1].operation, "ShowSelected");
        EXPECT_EQ(button->onPress[0].operation, "CharcterSelectionButtonClick");
        const auto* argument = std::get_if<ef::Ref<ef::Object>>(&button->onPress[0].argument);
        ASSERT_NE(argument, nullptr);
        EXPECT_EQ(argument->get(), static_cast<const ef::Object*>(button));
    }
    ASSERT_EQ(controller->Panels.size(), 2u);
    EXPECT_EQ(controller->Panels[0].get(), find(world, "/Canvas/Home"));

    // The offline clock stands alone at the top level.
    ef::Entity* clock = find(world, "/OffLineEarning");
    ASSERT_NE(clock, nullptr);
    EXPECT_NE(clock->getComponent<OffLineEarning>(), nullptr);
    EXPECT_EQ(clock->childCount(), 0);
}

}  // namespace

namespace {

// The menu's character wears the saved choice, and a press on a skin button dresses it in that skin; a
// press on a locked skin leaves it in the saved one (what leaving the panel stores).
TEST_F(LoadedScenes, MenuCharacterWearsTheSkinChosenOnTheMenu) {
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
    prefs.setInt("MaterialNumber", 3);
    prefs.setInt("SelectedNumber", 2);
    ASSERT_TRUE(world.loadSceneNow("0"));
    world.step(1.0f / 60.0f);
    ef::Entity* root = find(world, "/Character");
    ASSERT_NE(root, nullptr);
    const MenuCharacter* character = root->getComponent<MenuCharacter>();
    ASSERT_NE(character, nullptr);
    const auto wears = [&](int skin, int firstProp) {  // skins 1 and 2 wear a pair of props
        SCOPED_TRACE("skin " + std::to_string(skin));
        EXPECT_EQ(character->shownSkin(), skin);
        EXPECT_EQ(character->Playerskin->sharedMaterial(), character->_mats[static_cast<std::size_t>(skin)]);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(character->Props[static_cast<std::size_t>(i)]->activeSelf(), i == firstProp || i == firstProp + 1)
                << "prop " << i;
        }
    };
    wears(2, 4);
    ASSERT_TRUE(find(world, "/Canvas/Home/Skins")->getComponent<ef::Button>()->press());
    ASSERT_TRUE(find(world, "/Canvas/SkinPanel/Skins/1")->getComponent<ef::Button>()->press());
    wears(1, 2);
    ASSERT_TRUE(find(world, "/Canvas/SkinPanel/Skins/7")->getComponent<ef::Button>()->press());
    wears(2, 4);
}

}  // namespace
