#pragma once
// A headless arena for enemy tests: a square floor with its navigation mesh, the game manager with the
// player, and enemy and bullet templates built in code the way the content files build them (origin at
// the feet, capsule body, rigid body, agent, animator on the enemy's controller file, body, head, gun and
// muzzle, one skin material per material number).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "tests/support/FailureText.h"

namespace enemytest {

// What kind of enemy a test spawns.
struct EnemyKind {
    bool runner = false;
    bool gun = false;
    float agentSpeed = 2.0f;  // metres per second
    float mass = 1.0f;        // kilograms
};

inline constexpr float kBulletMass = 0.5f;  // kilograms
inline constexpr int kSkinCount = 5;

struct EnemyArena {
    ef::LogCapture log;  // every log line of the test; outlives the world
    ef::World world;
    ef::PhysicsWorld& physics = world.module<ef::PhysicsWorld>();
    ef::NavigationSystem& navigation = world.module<ef::NavigationSystem>();
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
    std::shared_ptr<ef::AnimatorController> controller;
    std::vector<std::shared_ptr<ef::Material>> skins;
    ef::Entity* arena = nullptr;
    ef::Entity* playerEntity = nullptr;
    Player* player = nullptr;
    ef::Rigidbody* playerBody = nullptr;
    ef::PrefabPtr bulletTemplate;
    float halfSide;

    // A floor `side` metres wide, its top at y = 0, centred on the origin; the player stands at `playerAt`.
    explicit EnemyArena(float side = 20.0f, ef::Vec3 playerAt = ef::Vec3(0.0f)) : halfSide(side * 0.5f) {
        ef::log::setEchoToStderr(false);  // `log` puts the previous setting back
        const auto loaded = ef::loadAnimatorController(std::filesystem::path(EDGEFALL_SOURCE_DIR) /
                                                       "data/controllers/Enemy.controller.json");
        EXPECT_TRUE(loaded.ok()) << eftest::failureOf(loaded);
        controller = loaded.value();
        for (int i = 0; i < kSkinCount; ++i) {
            auto skin = std::make_shared<ef::Material>();
            skin->name = "Skin" + std::to_string(i);
            skins.push_back(skin);
        }

        navigation.setGeometrySource(
            [this](const ef::Entity& root, std::vector<ef::Vec3>& v, std::vector<int>& i) {
                physics.collectStaticTriangles(root, v, i);
            });
        arena = &world.createEntity("Arena");
        ef::Entity& floor = world.createEntity("Floor", arena);
        floor.transform().setPosition({0.0f, -0.5f, 0.0f});
        floor.addComponent<ef::BoxCollider>().setSize({side, 1.0f, side});
        ef::Entity& builderEntity = world.createEntity("NavMesh");
        builderEntity.setActive(false);
        builderEntity.addComponent<ef::NavMeshBuilder>().root = arena;
        builderEntity.setActive(true);
        EXPECT_TRUE(navigation.hasNavMesh());

        // The game manager, then the player: a kinematic body that only the test moves, so distances stay
        // exact. The player's model and the manager's tool are bare entities (the player warns about what
        // it lacks; `log` keeps that out of the test output).
        {
            ef::World::ConstructionBatch batch(world);
            GameManager& manager = world.createEntity("GameManager").addComponent<GameManager>();
            manager.Tools = {&world.createEntity("Tool")};
            playerEntity = &world.createEntity("Player");
            playerEntity->setTag("MainPlayer");
            playerEntity->transform().setPosition(playerAt);
            playerBody = &playerEntity->addComponent<ef::Rigidbody>();
            playerBody->setKinematic(true);
            player = &playerEntity->addComponent<Player>();
            player->rigid_p1 = playerBody;
            player->playerAnimator = {
                &world.createEntity("Model", playerEntity).addComponent<ef::Animator>()};
            manager.playerScript = player;
        }

        bulletTemplate = std::make_shared<ef::CodePrefab>(
            "EnemyBullet", [](ef::World& w, ef::Entity* parent) -> ef::Entity& {
                ef::Entity& bullet = w.createEntity("EnemyBullet", parent);
                bullet.setTag("Bullet");
                auto& body = bullet.addComponent<ef::Rigidbody>();
                body.setMass(kBulletMass);
                body.setUseGravity(false);
                body.setConstraints(
                    ef::RigidbodyConstraints::FreezeRotation);  // keeps its forward as its flight
                bullet.addComponent<ef::SphereCollider>().setRadius(0.05f);
                bullet.addComponent<Bullet>()._typeweapon = Bullet::TypeofWeapon::Bullet;
                return bullet;
            });
    }

    // A template of an enemy of `kind`; the wave spawner's part (flags, then MaterialSet) is done by spawn().
    ef::PrefabPtr enemyTemplate(EnemyKind kind) {
        return std::make_shared<ef::CodePrefab>(
            "Enemy", [this, kind](ef::World& w, ef::Entity* parent) -> ef::Entity& {
                ef::Entity& root = w.createEntity("Enemy", parent);
                root.setTag("Enemy");
                auto& body = root.addComponent<ef::Rigidbody>();
                body.setMass(kind.mass);
                body.setConstraints(ef::RigidbodyConstraints::FreezeRotation);
                auto& capsule = root.addComponent<ef::CapsuleCollider>();
                capsule.setCenter({0.0f, 0.9f, 0.0f});
                capsule.setRadius(0.3f);
                capsule.setHeight(1.8f);
                auto& agent = root.addComponent<ef::NavAgent>();
                agent.setSpeed(kind.agentSpeed);
                agent.setRadius(0.3f);
                auto& animator = root.addComponent<ef::Animator>();
                animator.controller = controller;

                ef::Entity& model = w.createEntity("Body", &root);
                model.transform().setLocalPosition({0.0f, 0.85f, 0.0f});
                auto& skin = model.addComponent<ef::SkinnedMeshRenderer>();
                skin.setSharedMaterial(skins[0]);
                ef::Entity& gun = w.createEntity("Gun", &model);
                gun.transform().setLocalPosition({0.36f, 0.22f, 0.62f});
                ef::Entity& muzzle = w.createEntity("Muzzle", &gun);
                muzzle.transform().setLocalPosition({0.0f, 0.02f, 0.3f});

                Enemy& enemy = root.addComponent<Enemy>();
                enemy.NM = &agent;
                enemy.RBS = &body;
                enemy.anim = &animator;
                enemy._meshRend = &skin;
                enemy._Material = skins;
                enemy.ebullet = bulletTemplate;
                enemy.SpawnPoint = &muzzle;
                enemy.gun = &gun;
                return root;
            });
    }

    // Spawns an enemy at `feet`, sets its kind and calls MaterialSet(skin), as the wave spawner does.
    Enemy& spawn(ef::Vec3 feet, EnemyKind kind = {}, int skin = 0, float yawDegrees = 0.0f) {
        ef::Entity& e =
            world.spawn(*enemyTemplate(kind), feet, ef::rotationFromEuler({0.0f, yawDegrees, 0.0f}));
        Enemy& enemy = *e.getComponent<Enemy>();
        enemy.isRunninggEnemy = kind.runner;
        enemy.isEnemyWithGun = kind.gun && !kind.runner;
        enemy.MaterialSet(skin);
        return enemy;
    }

    // Live enemy bullets (not yet being destroyed).
    std::vector<ef::Entity*> bullets() const {
        std::vector<ef::Entity*> out;
        for (const auto& root : world.roots()) {
            if (root->hasTag("Bullet") && !root->isDestroying()) out.push_back(root.get());
        }
        return out;
    }

    // Steps whole frames until `seconds` have passed.
    void run(float seconds) { world.stepSeconds(seconds); }
};

}  // namespace enemytest
