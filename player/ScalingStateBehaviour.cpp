/*
 * Ends a strike from the animator's side: entry caches the Player found on the root entity, and
 * exit goes through it to the selected tool's detector.
 */
#include "player/ScalingStateBehaviour.h"

#include "platform/animation/Animator.h"
#include "platform/core/Entity.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "state/MatchState.h"

void ScalingStateBehaviour::onStateEnter(ef::Animator& animator) {
    if (!_playerscript) _playerscript = animator.entity().root().getComponent<Player>();
}

void ScalingStateBehaviour::onStateExit(ef::Animator& animator) {
    // Both parameters are reset before the checks below, so they clear even without a player or a
    // match.
    animator.setFloat("ScaleWeapon", 0.0f);
    animator.setBool("MovingStop", false);
    const Player* player = _playerscript.get();
    const MatchRecord* match = MatchState::recordIn(animator.world());
    if (!player || !match) return;
    if (ScalpeUpObject* detector = perTool(player->_ScaleUpWeapon, match->toolIndex()))
        detector->isfire = false;
}
