/*
 * Test fixture that builds a strike scene on request and exposes what a strike changes. `SetUp`
 * installs the recording vibrator and the animator state hooks; the test then calls `build`, which
 * saves the choices, creates the player before the manager that refers to it, and runs one frame.
 * The component pointers are null until then. Tests place targets with `enemyAt`, act through
 * `detector()` or `animator()`, and read velocities, `vibrations`, materials and the missile
 * count. The per-tool arrays share one index, the tool's enum value.
 */
#pragma once
// A headless level for strike tests: camera, fever meter, game manager, and a player with three character
// models (animator, body, tool, strike detector, accessories; only the selected one is activated, by the
// manager's start-up), spawn points and a missile template. The
// player stands at the origin facing +z; the selected tool's detector sits 1 m in front of it at y 0.5.
// Enemies are bodies without gravity or drag, so that their velocity sums the impulses they took.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "match/GameManager.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "player/Bullet.h"
#include "player/Player.h"
#include "player/PlayerComponents.h"
#include "player/ScalpeUpObject.h"
#include "player/TextureAnimation.h"
#include "player/ToolProperties.h"
#include "services/HapticFeedback.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"

namespace strikefix {

using Tool = GameManager::ToolType;

// Names for the instances of parameterised tests ("Tool1", "Level40", "LevelMinus3"): CTest lists them.
inline std::string toolName(Tool tool) {
    // Adds one to the enum value, so the tool with value 0 is called "Tool1".
    return "Tool" + std::to_string(static_cast<int>(tool) + 1);
}
// GoogleTest does not accept a minus sign in a parameterised test's name, so the sign is spelled
// out: -3 is negated to 3 and gives "LevelMinus3", while 0 gives "Level0".
inline std::string levelName(int scaleLevel) {
    return scaleLevel < 0 ? "LevelMinus" + std::to_string(-scaleLevel) : "Level" + std::to_string(scaleLevel);
}

// Remembers every vibration asked for.
class RecordingVibrator final : public IVibrator {
public:
    // Holds a reference, not a copy, so the test sees each entry at once; the vector must still
    // exist whenever `Vibrate` is called.
    explicit RecordingVibrator(std::vector<UIFeedbackType>& log) : log_(log) {}
    void Vibrate(UIFeedbackType type) override { log_.push_back(type); }

private:
    std::vector<UIFeedbackType>& log_;
};

// The three parameters the game writes on a character's animator, and nothing that strikes by itself.
inline std::shared_ptr<ef::AnimatorController> quietCharacterController() {
    // "Idle" is the only state and has no transitions, so writing the parameters cannot move the
    // animator anywhere. `build` also gives this controller to the fever meter's animator.
    ef::AnimatorControllerBuilder b("Quiet");
    b.floatParameter("Speed").boolParameter("MovingStop", true).floatParameter("ScaleWeapon");
    b.state("Idle");
    auto result = b.build();
    EXPECT_TRUE(result) << eftest::failureOf(result);
    return result.value();
}

class StrikeArena : public ::testing::Test {
protected:
    static constexpr int kTools = 3;
    static constexpr int kProps = 9;

    // Must stay ahead of `physics` and `prefs`: members are initialised in declaration order, and
    // both are bound to modules of this world.
    ef::World world;
    ef::PhysicsWorld& physics = world.module<ef::PhysicsWorld>();
    ef::PrefStore& prefs = world.module<ef::PrefStore>();
    std::vector<UIFeedbackType> vibrations;

    ef::Camera* camera = nullptr;
    ef::Image* meter = nullptr;
    ef::Animator* meterAnimator = nullptr;
    GameManager* manager = nullptr;
    ef::Entity* playerEntity = nullptr;
    Player* player = nullptr;
    std::array<ScalpeUpObject*, kTools> detectors{};
    std::array<ef::Entity*, kTools> models{};
    std::array<ef::Animator*, kTools> animators{};
    std::array<ToolProperties*, kTools> toolLooks{};
    std::array<ef::MeshRenderer*, kTools> toolMeshes{};
    // One glow material per tool, whereas the normal and fever looks below are shared by all
    // three, so a change to a glow can be traced to its tool.
    std::array<std::shared_ptr<ef::Material>, kTools> glowMaterials{};
    std::shared_ptr<ef::Material> normalLook = std::make_shared<ef::Material>("tool");
    std::shared_ptr<ef::Material> feverLook = std::make_shared<ef::Material>("tool-fever");
    std::vector<ef::Entity*> spawnPoints;

    void SetUp() override {
        // GoogleTest runs `SetUp` before the test body, so the recorder and the hooks are in place
        // before `build` creates any animator or runs a frame.
        HapticFeedback::of(world).vibrator = std::make_unique<RecordingVibrator>(vibrations);
        registerPlayerStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    }

    // Asks the manager for the index on each call, so it follows a change of tool. It needs
    // `build` to have run, since `manager` is null before that.
    ScalpeUpObject& detector() { return *detectors[static_cast<std::size_t>(manager->toolIndex())]; }
    ef::Animator& animator() { return *animators[static_cast<std::size_t>(manager->toolIndex())]; }

    // Builds the level with `tool` saved as the carried tool and `scaleLevel` as the scale upgrade, and
    // runs its first frame.
    void build(Tool tool, int scaleLevel = 0, int spawnPointCount = 3,
               std::shared_ptr<ef::AnimatorController> characterController = nullptr) {
        // Saved before the manager exists, because its start-up selects the tool. Call `build`
        // once per test: a second call would append to `spawnPoints` and overwrite the other
        // pointers.
        prefs.setInt(prefkeys::ToolNumber, static_cast<int>(tool));
        prefs.setInt(prefkeys::ScaleLevel, scaleLevel);
        // Without a controller from the test, the characters get the quiet one, and strikes then
        // have to be triggered by the test itself.
        if (!characterController) characterController = quietCharacterController();
        {
            // The batch lasts until the closing brace, so all the wiring below is done before it
            // ends and before the first frame runs.
            ef::World::ConstructionBatch batch(world);
            ef::Entity& cameraEntity = world.createEntity("Camera");
            cameraEntity.setTag(ef::Camera::kMainCameraTag);
            camera = &cameraEntity.addComponent<ef::Camera>();

            ef::Entity& bar = world.createEntity("FevarBar");
            meter = &bar.addComponent<ef::Image>();
            meter->imageType = ef::ImageType::Filled;
            // The meter starts empty and its animator disabled, so any fill or enabled animator
            // seen later came from running code.
            meter->setFillAmount(0.0f);
            meterAnimator = &bar.addComponent<ef::Animator>();
            meterAnimator->controller = quietCharacterController();
            meterAnimator->setEnabled(false);

            // Has to precede the manager's set-up, which copies `player`, `toolLooks` and
            // `models`; earlier, those would still be null.
            buildPlayer(characterController, spawnPointCount);

            ef::Entity& managerEntity = world.createEntity("GameManager");
            manager = &managerEntity.addComponent<GameManager>();
            manager->playerScript = player;
            manager->FevarBar = meter;
            manager->FeverBarAnimator = meterAnimator;
            for (int n = 0; n < kTools; ++n) {
                // Both lists are appended in tool order, so the manager's index n refers to the
                // same model as index n in the fixture's arrays.
                manager->_toolProperties.emplace_back(toolLooks[static_cast<std::size_t>(n)]);
                manager->Tools.emplace_back(models[static_cast<std::size_t>(n)]);
            }
        }
        world.step();
    }

    // An enemy body of `mass` kilograms with a 0.5 m box collider, no gravity and no drag.
    Enemy& enemyAt(ef::Vec3 position, float mass = 100.0f, const std::string& tag = "Enemy") {
        ef::World::ConstructionBatch batch(world);
        ef::Entity& e = world.createEntity("Enemy");
        // Only the tag varies; the entity's name and its `Enemy` component stay the same, so a
        // test can check how a strike treats the same body under another tag.
        e.setTag(tag);
        e.transform().setPosition(position);
        auto& box = e.addComponent<ef::BoxCollider>();
        box.setSize(ef::Vec3(0.5f));
        auto& body = e.addComponent<ef::Rigidbody>();
        // Mass sets how an impulse shows up as velocity: 200 N·s on the default 100 kg adds 2 m/s,
        // and on 50 kg it adds 4 m/s.
        body.setMass(mass);
        body.setUseGravity(false);
        body.setAngularDrag(0.0f);
        auto& enemy = e.addComponent<Enemy>();
        // `velocityOf` reads through this reference, so it must be set before a test asks for the
        // enemy's velocity.
        enemy.RBS = &body;
        return enemy;
    }
    static ef::Vec3 velocityOf(const Enemy& enemy) { return enemy.RBS->velocity(); }

    // The missiles alive now (spawned copies of the template, not yet destroyed).
    int liveMissiles() const {
        int count = 0;
        // Looks only at root entities and matches the name given in `missileTemplate`, so a
        // missile parented to something is not counted, and renaming one side without the other
        // would make the count zero.
        for (const auto& root : world.roots()) {
            if (root->name() == "Missile" && !root->isDestroying()) ++count;
        }
        return count;
    }

private:
    void buildPlayer(const std::shared_ptr<ef::AnimatorController>& shared, int spawnPointCount) {
        ef::Entity& p = world.createEntity("Player");
        p.setTag("MainPlayer");
        p.setActive(false);  // the manager's start-up activates it
        player = &p.addComponent<Player>();
        playerEntity = &p;
        auto& body = p.addComponent<ef::Rigidbody>();
        body.setUseGravity(false);
        player->rigid_p1 = &body;
        player->variableJoystick = &world.createEntity("Joystick").addComponent<ef::Joystick>();
        player->_mats.push_back(std::make_shared<ef::Material>("skin"));

        for (int n = 0; n < kTools; ++n) {
            const std::size_t i = static_cast<std::size_t>(n);
            ef::Entity& model = world.createEntity("Model" + std::to_string(n), &p);
            model.setActive(false);  // the manager activates the selected tool's model
            models[i] = &model;
            animators[i] = &model.addComponent<ef::Animator>();
            // All three animators refer to one controller object, the one passed to `build` or the
            // quiet default.
            animators[i]->controller = shared;
            player->playerAnimator.emplace_back(animators[i]);
            ef::Entity& skin = world.createEntity("Body", &model);
            player->Playerskin.emplace_back(&skin.addComponent<ef::SkinnedMeshRenderer>());

            ef::Entity& tool = world.createEntity("Tool", &model);
            tool.setTag("Weapon");
            player->MainTools.emplace_back(&tool);
            toolMeshes[i] = &tool.addComponent<ef::MeshRenderer>();
            // The same object as the first entry of `Mats` below, so a test can compare material
            // pointers to tell the normal look (index 0) from the fever look (index 1).
            toolMeshes[i]->setSharedMaterial(normalLook);
            glowMaterials[i] = std::make_shared<ef::Material>("glow");
            auto& glow = tool.addComponent<TextureAnimation>();
            glow.mat = glowMaterials[i];
            toolLooks[i] = &tool.addComponent<ToolProperties>();
            toolLooks[i]->Mats = {normalLook, feverLook};
            toolLooks[i]->_mesh = toolMeshes[i];
            toolLooks[i]->_texAnimation = &glow;
            toolLooks[i]->FevarBarsfx = &world.createEntity("FeverEffect", &tool);

            ef::Entity& strikeBox = world.createEntity("Detector", &model);
            // With the player at the origin this is (0, 0.5, 1) in the world. An enemy placed
            // there with its 0.5 m box spans z 0.75 to 1.25 around the detector's position.
            strikeBox.transform().setLocalPosition({0.0f, 0.5f, 1.0f});
            detectors[i] = &strikeBox.addComponent<ScalpeUpObject>();
            detectors[i]->_player = &p;
            player->_ScaleUpWeapon.emplace_back(detectors[i]);

            // Must be a reference: the accessories appended below have to land in the player's own
            // list, not in a copy.
            std::vector<ef::Ref<ef::Entity>>& props =
                n == 0 ? player->Tool1Props : (n == 1 ? player->Tool2Props : player->Tool3rops);
            for (int k = 0; k < kProps; ++k) {
                ef::Entity& prop = world.createEntity("Prop" + std::to_string(k), &model);
                prop.setActive(false);
                props.emplace_back(&prop);
            }
            player->Uni_Hair.emplace_back(&world.createEntity("Hair", &model));
            player->Uni_gogals.emplace_back(&world.createEntity("Goggles", &model));
        }
        // These three hang from the player and not from a model, so switching models leaves them
        // as they are.
        player->MainTools3 = &world.createEntity("LauncherBarrel", &p);
        player->FrontTool = &world.createEntity("FrontTool", &p);
        player->BackTool = &world.createEntity("BackTool", &p);

        for (int k = 0; k < spawnPointCount; ++k) {
            ef::Entity& point = world.createEntity("SpawnPoint" + std::to_string(k), &p);
            // Spreads the points along x in steps of 0.5: k = 0, 1, 2 gives -0.5, 0 and 0.5,
            // centred for the default count of three. A fourth would sit at 1.0, and a count of 0
            // leaves the player without spawn points.
            point.transform().setLocalPosition({-0.5f + 0.5f * static_cast<float>(k), 1.0f, 1.5f});
            spawnPoints.push_back(&point);
            player->BulletSpanwPoint.emplace_back(&point);
        }
        player->Missle_Prefab = missileTemplate();
    }

    static ef::PrefabPtr missileTemplate() {
        // The template is a function that creates a missile, not an entity in the world, so
        // `liveMissiles` does not count it. The lambda captures nothing and works on the world it
        // is handed.
        return std::make_shared<ef::CodePrefab>(
            "Missile", [](ef::World& w, ef::Entity* parent) -> ef::Entity& {
                ef::Entity& m = w.createEntity("Missile", parent);
                m.setTag("Weapon");
                auto& body = m.addComponent<ef::Rigidbody>();
                body.setUseGravity(false);
                body.setConstraints(ef::RigidbodyConstraints::FreezeRotation);  // flies straight
                m.addComponent<ef::SphereCollider>().setRadius(0.1f);
                m.addComponent<Bullet>()._typeweapon = Bullet::TypeofWeapon::Missle;
                return m;
            });
    }
};

}  // namespace strikefix
