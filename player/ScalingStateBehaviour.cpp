#include "player/ScalingStateBehaviour.h"

#include "match/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Entity.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"

void ScalingStateBehaviour::onStateEnter(ef::Animator& animator) {
    if (!_playerscript) _playerscript = animator.entity().root().getComponent<Player>();
}

void ScalingStateBehaviour::onStateExit(ef::Animator& animator) {
    animator.setFloat("ScaleWeapon", 0.0f);
    animator.setBool("MovingStop", false);
    const Player* player = _playerscript.get();
    const GameManager* manager = GameManager::Instance.get();
    if (!player || !manager) return;
    if (ScalpeUpObject* detector = perTool(player->_ScaleUpWeapon, manager->toolIndex())) detector->isfire = false;
}
