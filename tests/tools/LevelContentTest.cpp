// The generated scenes: the committed files are what the generator writes now, and every one of the
// 45 environments has each piece the level flow binds per environment.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "enemies/EnemiesComponents.h"
#include "match/MatchComponents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/navigation/NavigationRegistration.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/ui/Button.h"
#include "player/PlayerComponents.h"
#include "services/ServicesComponents.h"
#include "tools/levelgen/LevelGenerator.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Follows an absolute path by names.
ef::Entity* find(ef::World& world, const std::string& path) {
    ef::Entity* at = nullptr;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at) {
            for (const auto& root : world.roots()) {
                if (root->name() == name) at = root.get();
            }
        } else {
            at = at->findChild(name);
        }
        if (!at) return nullptr;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

TEST(LevelContent, CommittedScenesAreWhatTheGeneratorWrites) {
    EXPECT_TRUE(readFile(kData / "scenes/1.scene.json") == levelgen::levelSceneText())
        << "data/scenes/1.scene.json is stale: run `levelgen data` and commit it";
    EXPECT_TRUE(readFile(kData / "scenes/0.scene.json") == levelgen::menuSceneText())
        << "data/scenes/0.scene.json is stale: run `levelgen data` and commit it";
}

struct LoadedScenes : ::testing::Test {
    LoadedScenes() {
        ef::registerEngineComponents(registry);
        ef::registerNavigationComponents(registry);
        registerServicesComponents(registry);
        registerMatchComponents(registry);
        registerPlayerComponents(registry);
        registerEnemiesComponents(registry);
        registerPlayerStateHooks(world.module<ef::AnimationSystem>().stateHooks());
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
    for (const char* path : {"/Canvas/Home/Play", "/Canvas/Home/UpgradeScale", "/Canvas/Home/UpgradePower",
                             "/Canvas/Home/Offline", "/Canvas/Home/Skins", "/Canvas/SkinPanel/Back",
                             "/Canvas/SkinPanel/Skins/Skin8"}) {
        ef::Entity* entity = find(world, path);
        ASSERT_NE(entity, nullptr) << path;
        EXPECT_NE(entity->getComponent<ef::Button>(), nullptr) << path;
    }
    EXPECT_FALSE(find(world, "/Canvas/SkinPanel")->activeSelf());
    EXPECT_NE(find(world, "/Canvas/Home/UpgradeScale/Price"), nullptr);
}

}  // namespace
