/*
 * Assembles a playable scene in code and leaves it dormant, so a test can still change saved
 * values or fields. The constructor builds the joystick, then the inactive player with its models,
 * and last the inactive manager that refers to them. `start()` sets the whole chain going, after
 * which tests step `world` and look at the result through the accessors. The player's per-tool
 * lists and `models` are filled in the same order, so one index picks matching parts from each.
 */
#pragma once
// A headless level in miniature: a game manager, a joystick and a player with three character models
// (animator with the player's controller, body, tool, nine accessories, hair and goggles), ten skin
// materials and two missile spawn points. Saved progress is set on `prefs()` before `start()`, which
// activates the manager as a scene load would.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "match/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Joystick.h"
#include "player/Player.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"

struct PlayerRig {
    // Declared first, so it is destroyed last, after the references below that point to entities
    // and components in it.
    ef::World world;
    ef::Ref<GameManager> manager;
    ef::Ref<Player> player;
    ef::Ref<ef::Joystick> joystick;
    ef::Ref<ef::Rigidbody> body;
    // Per model: the model root (the manager's Tools entry), default hair, goggles, and the accessories.
    std::array<ef::Ref<ef::Entity>, 3> models;

    PlayerRig() {
        const auto file =
            std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data/controllers/Player.controller.json";
        // The load has to come before the `buildModel` calls, because each model's animator takes
        // `controller_` from it.
        auto loaded = ef::loadAnimatorController(file);
        EXPECT_TRUE(loaded.ok()) << eftest::failureOf(loaded);
        controller_ = loaded.value();

        ef::Entity& stick = world.createEntity("Joystick");
        joystick = &stick.addComponent<ef::Joystick>();

        ef::Entity& root = world.createEntity("Player");
        // Switched off before any component is added, so the fields filled in below are complete
        // by the time the player is activated.
        root.setActive(false);
        root.setTag("MainPlayer");
        body = &root.addComponent<ef::Rigidbody>();
        body->setUseGravity(false);
        root.addComponent<ef::CapsuleCollider>();
        Player& p = root.addComponent<Player>();
        player = &p;
        p.variableJoystick = joystick;
        p.rigid_p1 = body;
        // The names run from Skin0 to Skin9 and match the index in `_mats`, so a test can tell by
        // name which material was applied.
        for (int skin = 0; skin < 10; ++skin) {
            auto material = std::make_shared<ef::Material>();
            material->name = "Skin" + std::to_string(skin);
            p._mats.push_back(material);
        }
        // The order matters: `buildModel` appends to the player's lists, so the call for tool 1
        // must be the second to land at index 1.
        for (int tool = 0; tool < 3; ++tool) buildModel(p, root, tool);

        ef::Entity& gm = world.createEntity("GameManager");
        gm.setActive(false);
        GameManager& m = gm.addComponent<GameManager>();
        manager = &m;
        m.playerScript = player;
        for (const auto& model : models) m.Tools.push_back(model);
    }

    ef::PrefStore& prefs() { return world.module<ef::PrefStore>(); }

    // Activates the manager: its start-up activates the player (the set-up) and the selected model.
    void start() { manager->entity().setActive(true); }

    ef::Entity& playerEntity() { return player->entity(); }
    // Valid for 0 to 2. Index 2 gives the third model's "Tool" entity, not the "Barrel" below it.
    ef::Entity& tool(int index) { return *player->MainTools[static_cast<std::size_t>(index)]; }
    ef::Animator& animator(int index) { return *player->playerAnimator[static_cast<std::size_t>(index)]; }
    // Returns the player's own list, so changes reach the player. Any index other than 0 or 1
    // selects the third list.
    std::vector<ef::Ref<ef::Entity>>& props(int tool) {
        return tool == 0 ? player->Tool1Props : tool == 1 ? player->Tool2Props : player->Tool3rops;
    }

private:
    void buildModel(Player& p, ef::Entity& root, int tool) {
        ef::Entity& model = world.createEntity("Model" + std::to_string(tool + 1), &root);
        model.setActive(false);
        models[static_cast<std::size_t>(tool)] = &model;
        ef::Animator& animator = model.addComponent<ef::Animator>();
        animator.controller = controller_;
        p.playerAnimator.emplace_back(&animator);

        ef::Entity& bodyMesh = world.createEntity("Body", &model);
        p.Playerskin.emplace_back(&bodyMesh.addComponent<ef::SkinnedMeshRenderer>());
        p.Uni_Hair.emplace_back(&world.createEntity("Hair", &bodyMesh));
        p.Uni_gogals.emplace_back(&world.createEntity("Goggles", &bodyMesh));
        auto& list = tool == 0 ? p.Tool1Props : tool == 1 ? p.Tool2Props : p.Tool3rops;
        for (int prop = 0; prop < 9; ++prop) {
            ef::Entity& e = world.createEntity("Prop" + std::to_string(prop), &bodyMesh);
            // Accessories start hidden, so one found active later was switched on after
            // construction.
            e.setActive(false);
            list.emplace_back(&e);
        }

        ef::Entity& toolEntity = world.createEntity("Tool", &model);
        p.MainTools.emplace_back(&toolEntity);
        // Only the third tool has a second part and spawn points. The points differ in x, y and z,
        // so a missile's starting position shows which one it came from.
        if (tool == 2) {
            ef::Entity& second = world.createEntity("Barrel", &toolEntity);
            p.MainTools3 = &second;
            ef::Entity& a = world.createEntity("SpawnA", &toolEntity);
            a.transform().setLocalPosition({0.3f, 1.0f, 0.5f});
            ef::Entity& b = world.createEntity("SpawnB", &toolEntity);
            b.transform().setLocalPosition({-0.3f, 1.2f, 0.4f});
            p.BulletSpanwPoint = {&a, &b};
        }
    }

    std::shared_ptr<ef::AnimatorController> controller_;
};
