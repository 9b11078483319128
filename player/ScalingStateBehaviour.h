#pragma once
// The state hook on the strike state of each character model's animator: leaving the state ends the
// strike (its fever look on the animator and the tool's strike window).

#include "platform/animation/StateHook.h"
#include "platform/core/Ref.h"

class Player;

class ScalingStateBehaviour : public ef::StateHook {
public:
    // The name controller files give this hook.
    static constexpr const char* kName = "ScalingStateBehaviour";

    ef::Ref<Player> _playerscript;  // the player; found on first entry from the animator's root

    // Finds the player when none is set.
    void onStateEnter(ef::Animator& animator) override;
    // Clears "ScaleWeapon" and "MovingStop" and closes the selected tool's strike window.
    void onStateExit(ef::Animator& animator) override;
};
