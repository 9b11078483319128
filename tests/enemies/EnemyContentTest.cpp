// The enemy templates as the game loads them: what the enemy needs is there, and each skin is distinct.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <tuple>

#include "enemies/EnemiesComponents.h"
#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "match/MatchComponents.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationRegistration.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/EngineComponents.h"
#include "platform/scene/SceneLibrary.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "player/PlayerComponents.h"
#include "presentation/OffscreenMarker.h"
#include "presentation/PresentationComponents.h"

namespace {

// Loads the enemy prefabs from the source tree and checks them first as bare objects, then moving
// in a small arena. Content registers the component types, builds a SceneLibrary over that
// registry, and spawn puts a loaded prefab into its World. Tests that need movement call
// buildArena before spawning, since it supplies the floor, the navigation mesh and the player to
// chase. The other tests drive the animator or MaterialSet by hand and never step the world.
struct Content {
    ef::LogCapture log;  // the bare player's warnings stay out of the output
    // Declared before library, which is built over it, so it is also destroyed after it.
    ef::ComponentRegistry registry;
    std::unique_ptr<ef::SceneLibrary> library;
    ef::World world;

    Content() {
        ef::log::setEchoToStderr(false);
        ef::registerEngineComponents(registry);
        ef::registerNavigationComponents(registry);
        registerMatchComponents(registry);
        registerPlayerComponents(registry);
        registerEnemiesComponents(registry);
        registerPresentationComponents(registry);
        // The root comes from a build-time macro, so the prefab paths resolve whatever the working
        // directory is.
        library =
            std::make_unique<ef::SceneLibrary>(registry, std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data");
    }
    // A 20 m floor (top at y = 0) with its navigation mesh, and the player standing at the origin.
    void buildArena() {
        auto& physics = world.module<ef::PhysicsWorld>();
        // Navigation takes its triangles from the static colliders in the physics world, so the
        // mesh follows the same floor the bodies stand on.
        world.module<ef::NavigationSystem>().setGeometrySource(
            [&physics](const ef::Entity& root, std::vector<ef::Vec3>& v, std::vector<int>& i) {
                physics.collectStaticTriangles(root, v, i);
            });
        ef::Entity& arena = world.createEntity("Arena");
        ef::Entity& floor = world.createEntity("Floor", &arena);
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        // Half of the 20 m side puts the edges at x and z = ±10, the limit the thrown enemy has to
        // pass.
        floor.addComponent<ef::BoxCollider>().setSize({20.0f, 1.0f, 20.0f});
        ef::Entity& builder = world.createEntity("NavMesh");
        // Inactive while it is set up, so that root is already filled in when the builder becomes
        // active.
        builder.setActive(false);
        builder.addComponent<ef::NavMeshBuilder>().root = &arena;
        builder.setActive(true);
        // The batch lives until the function returns, so it covers the manager and the player up
        // to the last assignment, playerScript, which can only be made once both exist.
        ef::World::ConstructionBatch batch(world);
        GameManager& manager = world.createEntity("GameManager").addComponent<GameManager>();
        manager.Tools = {&world.createEntity("Tool")};
        player = &world.createEntity("Player");
        // A kinematic body is not pushed by contacts, so the enemies crowding round cannot shift
        // the player from the origin.
        player->addComponent<ef::Rigidbody>().setKinematic(true);
        Player& controller = player->addComponent<Player>();
        controller.playerAnimator = {&world.createEntity("Model", player).addComponent<ef::Animator>()};
        manager.playerScript = &controller;
    }
    // Null until buildArena has run.
    ef::Entity* player = nullptr;

    ef::Entity& spawn(const std::string& file, ef::Vec3 at = ef::Vec3(0.0f)) {
        const auto loaded = library->prefab(file);
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().line());
        return world.spawn(*loaded.value(), at, ef::identityRotation());
    }
};

}  // namespace

TEST(EnemyContent, BothEnemyTemplatesCarryWhatTheEnemyUses) {
    // The flag is the expected value of both isEnemyEnemy and the scale check below, so the small
    // template must fail both and the big one pass both.
    for (const auto& [file, big] : {std::tuple{"prefabs/enemy.prefab.json", false},
                                    std::tuple{"prefabs/enemy_big.prefab.json", true}}) {
        Content content;
        ef::Entity& e = content.spawn(file);
        Enemy* enemy = e.getComponent<Enemy>();
        // A fatal check, because everything below dereferences enemy; the same goes for the other
        // ASSERT lines.
        ASSERT_NE(enemy, nullptr) << file;
        EXPECT_EQ(e.tag(), "Enemy");
        EXPECT_NE(e.getComponent<ef::CapsuleCollider>(), nullptr);
        // Comparing with the entity's own component, not just with null, catches a reference that
        // was bound to some other object.
        EXPECT_EQ(enemy->NM.get(), e.getComponent<ef::NavAgent>());
        EXPECT_EQ(enemy->RBS.get(), e.getComponent<ef::Rigidbody>());
        EXPECT_EQ(enemy->anim.get(), e.getComponent<ef::Animator>());
        // Upright: contacts never tip it over (it turns by facing the player, not by the simulation).
        EXPECT_TRUE(ef::hasAll(enemy->RBS->constraints(), ef::RigidbodyConstraints::FreezeRotationX |
                                                              ef::RigidbodyConstraints::FreezeRotationZ));
        ASSERT_NE(enemy->anim->controller, nullptr);
        EXPECT_EQ(enemy->isEnemyEnemy, big);
        EXPECT_EQ(e.transform().localScale().x > 1.0f, big);
        ASSERT_TRUE(enemy->_meshRend);
        ASSERT_TRUE(enemy->gun);
        ASSERT_TRUE(enemy->SpawnPoint);
        // Being below the gun in the hierarchy, the spawn point moves with it.
        EXPECT_TRUE(enemy->SpawnPoint->isDescendantOf(*enemy->gun));
        // The template holds the gun switched off; the check after MaterialSet below expects it
        // on.
        EXPECT_FALSE(enemy->gun->activeSelf());
        EXPECT_NE(enemy->_meshRend->entity().findChild("Head"), nullptr);
        // Marked for the off-screen arrows, in a tint of its own.
        const OffscreenMarker* marker = e.getComponent<OffscreenMarker>();
        ASSERT_NE(marker, nullptr) << file;
        ASSERT_NE(marker->Arrow, nullptr);
        EXPECT_EQ(marker->Arrow->name(), "textures/marker-arrow.png");
        EXPECT_NE(marker->Color, ef::Vec4(1.0f)) << "tinted";

        // Five skins, each its own colour, applied by material number.
        ASSERT_EQ(enemy->_Material.size(), 5u);
        // Equal colours collapse in the set: two skins sharing one would leave four entries
        // instead of five.
        std::set<std::tuple<float, float, float>> colours;
        for (const auto& skin : enemy->_Material)
            colours.insert({skin->colour.x, skin->colour.y, skin->colour.z});
        EXPECT_EQ(colours.size(), 5u);
        enemy->isEnemyWithGun = true;
        // One call must do two things: put _Material[4], the last valid index, on the renderer
        // and, because isEnemyWithGun was set just before, switch the gun on.
        enemy->MaterialSet(4);
        EXPECT_EQ(enemy->_meshRend->sharedMaterial(), enemy->_Material[4]);
        EXPECT_TRUE(enemy->gun->activeSelf());

        ASSERT_NE(enemy->ebullet, nullptr);
        ef::Entity& bullet =
            content.world.spawn(*enemy->ebullet, ef::Vec3(0.0f, 5.0f, 0.0f), ef::identityRotation());
        EXPECT_EQ(bullet.tag(), "Bullet");
        EXPECT_NE(bullet.getComponent<ef::Rigidbody>(), nullptr);
        EXPECT_NE(bullet.getComponent<ef::SphereCollider>(), nullptr);
        ASSERT_NE(bullet.getComponent<Bullet>(), nullptr);
        EXPECT_EQ(bullet.getComponent<Bullet>()->_typeweapon, Bullet::TypeofWeapon::Bullet);
    }
}

TEST(EnemyContent, TheControllerShowsEachPaceAsItsOwnState) {
    Content content;
    ef::Entity& e = content.spawn("prefabs/enemy.prefab.json");
    Enemy& enemy = *e.getComponent<Enemy>();
    std::set<std::string> states;
    // Four paces must give four different names; two paces sharing a state would leave the set one
    // short.
    for (const float pace : {1.0f, 2.0f, 3.0f, 0.0f}) {
        enemy.anim->setFloat("Speed", pace);
        // Advanced twice so that the controller has time to leave the previous pace's state before
        // the name is read.
        enemy.anim->advance(0.1f);
        enemy.anim->advance(0.1f);
        states.insert(enemy.anim->currentStateName());
    }
    EXPECT_EQ(states, (std::set<std::string>{"Knocked", "Walk", "Run", "GunWalk"}));
}

TEST(EnemyContent, TemplateEnemiesSpawnedAroundThePlayerCloseIn) {
    Content content;
    content.buildArena();
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 1.0472f;  // 60 degrees apart, 7 m out
        // Indices 2 and 5 are big, 1 runs, 3 carries a gun, and 0 and 4 stay plain, so the kinds
        // are mixed around the circle.
        const char* file = i % 3 == 2 ? "prefabs/enemy_big.prefab.json" : "prefabs/enemy.prefab.json";
        Enemy& enemy = *content.spawn(file, {7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)})
                            .getComponent<Enemy>();
        enemy.isRunninggEnemy = i == 1;
        enemy.isEnemyWithGun = i == 3;
        // Called after the kind flags, since the gun is switched on here. Skins run 0, 1, 2, 3, 4,
        // 0.
        enemy.MaterialSet(i % 5);
        enemies.push_back(&enemy);
    }
    // Getting from 7 m to under 2.5 m is at least 4.5 m of travel, so 8 s asks for an average of
    // about 0.56 m/s.
    content.world.stepSeconds(8.0f);
    // Six bodies crowd round one player: the big ones keep a little farther out.
    for (Enemy* enemy : enemies) {
        const ef::Vec3 at = enemy->transform().position();
        // The player stays at the origin, so the length of x and z is the horizontal distance to
        // it.
        EXPECT_LT(glm::length(ef::Vec2(at.x, at.z)), 2.5f)
            << enemy->entity().name() << " stayed at " << at.x << ", " << at.z;
        EXPECT_TRUE(enemy->NM->isOnNavMesh());
    }
}

TEST(EnemyContent, ATemplateEnemyThrownOffTheArenaNeverGetsItsAgentBack) {
    Content content;
    content.buildArena();
    // 1.5 m inside the edge at x = 10, close enough for one missile hit to carry it over.
    Enemy& enemy = *content.spawn("prefabs/enemy.prefab.json", {8.5f, 0.0f, 0.0f}).getComponent<Enemy>();
    enemy.MaterialSet(0);
    content.world.stepFrames(2);
    ef::Entity& missile = content.world.createEntity("Missile");
    missile.transform().setPosition({7.5f, 0.5f, 0.0f});
    missile.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward: +x, out of the arena
    enemy.HitByMissle(missile, true);
    bool agentEverOn = false;
    // Five seconds at 60 frames each, well past the two-second recovery, so a returning agent
    // would have time to show.
    for (int frame = 0; frame < 5 * 60; ++frame) {
        content.world.step();
        // Accumulated over the frames, so even a single frame with the agent on fails the test.
        agentEverOn = agentEverOn || enemy.NM->enabled();
    }
    EXPECT_FALSE(agentEverOn);
    EXPECT_FALSE(enemy.fall);  // recovered, but with no agent
    EXPECT_GT(enemy.transform().position().x, 10.0f);
    EXPECT_LT(enemy.transform().position().y, -10.0f);
}
