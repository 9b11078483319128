/*
 * Turns an open strike window into hits on enemies. While isfire is set, each physics step queries
 * a box at the tool's pose and hands the Enemy-tagged objects found there to their StrikeTarget,
 * then to StrikeSparks if the tool has one. Start-up has to run first, because it resolves the
 * player and reads the growth added to the box. The window is opened by Player and closed by
 * ScalingStateBehaviour; nothing here clears it.
 */
#include "player/ScalpeUpObject.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PrefStore.h"
#include "player/Player.h"
#include "player/StrikeSparks.h"
#include "state/MatchState.h"
#include "state/Progress.h"
#include "state/StrikeTarget.h"

namespace {

// Half extents before the scale growth, metres.
constexpr ef::Vec3 kFeverBox{0.8f, 0.8f, 0.8f};
constexpr ef::Vec3 kNarrowToolBox{0.8f, 0.4f, 0.4f};  // Tool2 and Tool3
constexpr ef::Vec3 kWideToolBox{1.2f, 0.6f, 0.6f};    // Tool1

}  // namespace

void ScalpeUpObject::describe(ef::TypeBuilder<ScalpeUpObject>& t) {
    t.name("ScalpeUpObject");
    t.field("_player", &ScalpeUpObject::_player);
    t.field("isfire", &ScalpeUpObject::isfire);
    t.field("_layer", &ScalpeUpObject::_layer);
}

void ScalpeUpObject::onStart() {
    _playerScript = _player ? _player->getComponent<Player>() : nullptr;
    ScaleLevel = progress::scaleLevel(world().module<ef::PrefStore>());
    newsc = progress::toolGrowth(ScaleLevel);  // the growth the player's set-up gives the tool
}

ef::Vec3 ScalpeUpObject::boxHalfExtents() const {
    const Player* player = _playerScript.get();
    const MatchRecord* match = MatchState::recordIn(world());
    ef::Vec3 base = kWideToolBox;
    // Fever outranks the tool type, so Tool1's box shrinks from 1.2 to 0.8 along x but grows from
    // 0.6 to 0.8 on the other axes.
    if (player && player->forceBool) {
        base = kFeverBox;
    } else if (match && (match->SelectedType == ToolType::Tool2 || match->SelectedType == ToolType::Tool3)) {
        base = kNarrowToolBox;
    }
    // At level 10 newsc is 0.25, so Tool1's half extents become 1.45, 0.85, 0.85.
    return newsc > 0.0f ? base + ef::Vec3(newsc) : base;
}

void ScalpeUpObject::onFixedUpdate(float /*stepSeconds*/) {
    if (!isfire) return;
    Player* player = _playerScript.get();
    ef::Entity* thrower = _player.get();
    if (!player || !thrower || !MatchState::recordIn(world())) return;

    // Read once before the loop, so all hits of this step carry the same fever state.
    const bool feverHits = player->forceBool;
    const ef::Transform& pose = transform();
    const std::vector<ef::Collider*> found = world().module<ef::PhysicsWorld>().overlapBox(
        pose.position(), boxHalfExtents(), pose.rotation(), _layer);
    StrikeSparks* sparks = entity().getComponent<StrikeSparks>();
    // One hit per collider: an enemy with two colliders in the box is thrown twice this step.
    for (ef::Collider* collider : found) {
        ef::Entity& other = collider->entity();
        if (!other.hasTag("Enemy")) continue;
        if (StrikeTarget* enemy = other.getComponent<StrikeTarget>()) {
            enemy->HitByBigObject(*thrower, feverHits);
            if (sparks) sparks->onHit(other);
        }
    }
}
