/*
 * Copies the match and player state into two JSON sections, reaching the player through the game
 * manager and reading both without changing them. A missing manager ends either report early,
 * while missing optional parts mostly just leave their keys out. The player section uses the
 * manager's tool index to pick the carried model's parts from per-tool lists. The strike section
 * also looks beyond the player, at the main camera and the world's root entities.
 */
#include "app/PlayerReporters.h"

#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Image.h"
#include "player/Bullet.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"

namespace edgefall {

namespace {

nlohmann::json triple(ef::Vec3 v) {
    return {v.x, v.y, v.z};
}

// A value outside the listed states falls through to "?", so the report can still be written. The
// switch has no default, which lets a compiler warn when a new state lacks a name.
const char* gameStateName(GameManager::GameState state) {
    switch (state) {
        case GameManager::GameState::start:
            return "start";
        case GameManager::GameState::pause:
            return "pause";
        case GameManager::GameState::end:
            return "end";
    }
    return "?";
}

const char* toolName(GameManager::ToolType tool) {
    switch (tool) {
        case GameManager::ToolType::Tool1:
            return "Tool1";
        case GameManager::ToolType::Tool2:
            return "Tool2";
        case GameManager::ToolType::Tool3:
            return "Tool3";
    }
    return "?";
}

// Names of the active entries of `entities` (accessories shown on the carried model).
nlohmann::json activeNames(const std::vector<ef::Ref<ef::Entity>>& entities) {
    nlohmann::json names = nlohmann::json::array();
    for (const ef::Ref<ef::Entity>& entry : entities) {
        // Empty references are skipped. The test is the entity's own switch, so an accessory
        // turned on under an inactive parent is still listed.
        if (const ef::Entity* e = entry.get(); e && e->activeSelf()) names.push_back(e->name());
    }
    return names;
}

}  // namespace

// "position", "rotation" (Euler degrees), "forward"; "Speed" and "MovingStop" of the carried model's
// animator; "gameState", "ToolNumber", "SelectedType", "t_time" (seconds), "isPushedByEnemy"; the carried
// model ("model"), its body material ("skin"), its shown accessories ("accessories", "hair", "goggles")
// and its tool's local scale ("toolScale").
void reportPlayer(ef::World& world, nlohmann::json& section) {
    const GameManager* manager = GameManager::Instance(world);
    if (!manager) return;
    section["gameState"] = gameStateName(manager->gameState);
    section["ToolNumber"] = manager->ToolNumber;
    section["SelectedType"] = toolName(manager->SelectedType);
    const Player* player = manager->playerScript.get();
    // The match keys are written before this point, so they appear even when there is no player.
    if (!player) return;
    const ef::Transform& pose = player->transform();
    section["position"] = triple(pose.position());
    section["rotation"] = triple(ef::eulerFromRotation(pose.rotation()));
    section["forward"] = triple(pose.forward());
    section["t_time"] = player->t_time;
    section["isPushedByEnemy"] = player->isPushedByEnemy;

    // The same index selects from every per-tool list below, which keeps the animator, skin,
    // accessories and tool scale describing one model.
    const int n = manager->toolIndex();
    if (const ef::Animator* animator = perTool(player->playerAnimator, n)) {
        section["Speed"] = animator->getFloat("Speed");
        section["MovingStop"] = animator->getBool("MovingStop");
        section["model"] = animator->entity().name();
    }
    if (const ef::SkinnedMeshRenderer* body = perTool(player->Playerskin, n)) {
        // A renderer without a shared material leaves "skin" out.
        if (const auto material = body->sharedMaterial()) section["skin"] = material->name;
    }
    // The order must match the tool index: n = 1 reads Tool2Props.
    const std::vector<ef::Ref<ef::Entity>>* props[] = {&player->Tool1Props, &player->Tool2Props,
                                                       &player->Tool3rops};
    // This array is indexed directly, so the range check must stay: an index of -1 or 3 omits
    // "accessories" instead of reading past the table.
    if (n >= 0 && n < 3) section["accessories"] = activeNames(*props[n]);
    if (const ef::Entity* hair = perTool(player->Uni_Hair, n)) section["hair"] = hair->activeSelf();
    if (const ef::Entity* goggles = perTool(player->Uni_gogals, n))
        section["goggles"] = goggles->activeSelf();
    if (const ef::Entity* tool = perTool(player->MainTools, n))
        section["toolScale"] = triple(tool->transform().localScale());
}

// "FevarBar" (meter fill 0..1), "NumberOfEnemey", "isCount", "forceBool", "isfire" (per tool), the main
// camera's "fieldOfView" (degrees) and "missiles" (positions of the player's missiles in flight).
void reportStrike(ef::World& world, nlohmann::json& section) {
    const GameManager* manager = GameManager::Instance(world);
    if (!manager) return;
    if (const ef::Image* meter = manager->FevarBar.get()) section["FevarBar"] = meter->fillAmount();
    section["NumberOfEnemey"] = manager->NumberOfEnemey;
    if (const Player* player = manager->playerScript.get()) {
        section["isCount"] = player->isCount;
        section["forceBool"] = player->forceBool;
        nlohmann::json windows = nlohmann::json::array();
        for (const ef::Ref<ScalpeUpObject>& detector : player->_ScaleUpWeapon) {
            // An empty slot becomes null rather than being dropped, so positions keep matching the
            // detectors: three slots with the second empty might give [false, null, true]. Both
            // branches are built as JSON values because the conditional needs one common type.
            windows.push_back(detector ? nlohmann::json(detector->isfire) : nlohmann::json());
        }
        section["isfire"] = std::move(windows);
    }
    // The camera and missiles do not depend on the player, so they are reported even when its
    // reference is empty.
    if (const ef::Camera* camera = ef::Camera::main(world)) section["fieldOfView"] = camera->fieldOfView;
    nlohmann::json missiles = nlohmann::json::array();
    // Only root entities are examined, so a missile parented under another entity would not be
    // listed.
    for (const auto& root : world.roots()) {
        const Bullet* bullet = root->getComponent<Bullet>();
        if (bullet && bullet->_typeweapon == Bullet::TypeofWeapon::Missle && root->activeInHierarchy()) {
            missiles.push_back(triple(root->transform().position()));
        }
    }
    // With no missiles in flight this is an empty array, not a missing key.
    section["missiles"] = std::move(missiles);
}

}  // namespace edgefall
