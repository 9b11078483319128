// Scene loads by name: at the end of the frame, in the background, reloads and survivors.

#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace {

// Registers two scenes, each building one root named after it, and checks when a load replaces the
// active scene and what stays. A requested load waits for step, while loadSceneNow acts at once.
// Handles taken before a load show whether the old entities are gone. A separate test at the end
// looks entities up by path in a world without scenes.
struct SceneTest : ::testing::Test {
    SceneTest() {
        for (const char* name : {"menu", "level"}) {
            // The pointer is captured by value because the loop variable is gone when the scene is
            // built; the string literal it points to lives on.
            world.scenes().add(name, [name](ef::World& w) {
                w.createEntity(std::string(name) + "-root");
                return true;
            });
        }
    }
    ef::World world;
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.loadSceneNow("menu"));
    ef::Ref<ef::Entity> menuRoot = world.findByName("menu-root");
    world.loadScene("level");
    EXPECT_EQ(world.activeSceneName(), "menu");
    world.step();
    EXPECT_EQ(world.activeSceneName(), "level");
    EXPECT_FALSE(menuRoot);
    EXPECT_NE(world.findByName("level-root"), nullptr);
}

TEST_F(SceneTest, ReloadBuildsTheActiveSceneAfresh) {
    world.loadSceneNow("level");
    ef::Ref<ef::Entity> first = world.findByName("level-root");
    world.reloadActiveScene();
    world.step();
    EXPECT_FALSE(first);
    EXPECT_NE(world.findByName("level-root"), nullptr);
    // The first load and the reload both count.
    EXPECT_EQ(world.sceneLoadCount(), 2);
}

TEST_F(SceneTest, BackgroundLoadCompletesInALaterFrameWhileTheSceneRunsOn) {
    world.loadSceneNow("level");
    world.loadSceneInBackground("menu");
    world.step();
    EXPECT_EQ(world.activeSceneName(), "level");
    // A background load is not finished by the first step; it takes over in the second, where an
    // ordinary load needs just one.
    EXPECT_TRUE(world.isLoadingScene());
    world.step();
    EXPECT_EQ(world.activeSceneName(), "menu");
    EXPECT_FALSE(world.isLoadingScene());
}

TEST_F(SceneTest, SurvivorsAreKeptAcrossLoads) {
    world.loadSceneNow("menu");
    auto& keeper = world.createEntity("keeper");
    auto& child = world.createEntity("child", &keeper);
    world.keepAcrossLoads(child);  // marks the whole top-level tree
    ef::Ref<ef::Entity> keeperRef = keeper;
    world.loadScene("level");
    world.step();
    EXPECT_TRUE(keeperRef);
    // The roots are the keeper and "level-root"; the child survives beneath its parent and is not
    // counted.
    EXPECT_EQ(world.roots().size(), 2u);
}

TEST_F(SceneTest, UnknownSceneIsRefused) {
    EXPECT_FALSE(world.loadSceneNow("nowhere"));
}

}  // namespace

namespace {

TEST(WorldLookup, FindByPathFollowsNamesFromTheTopLevel) {
    ef::World world;
    auto& canvas = world.createEntity("Canvas");
    auto& panel = world.createEntity("Panel", &canvas);
    auto& button = world.createEntity("Button", &panel);
    EXPECT_EQ(world.findByPath("/Canvas"), &canvas);
    EXPECT_EQ(world.findByPath("/Canvas/Panel/Button"), &button);
    // Each name must be a direct child of the one before, so leaving out Panel finds nothing.
    EXPECT_EQ(world.findByPath("/Canvas/Button"), nullptr);
    EXPECT_EQ(world.findByPath("Canvas/Panel"), nullptr);  // paths are absolute
    EXPECT_EQ(world.findByPath(""), nullptr);
}

}  // namespace
