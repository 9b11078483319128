#pragma once
// What plays the strike from a button: on the player, each press of the input button "strike" (space, or
// the gamepad's south button, as the runner maps them) starts one strike through Player::WeaponSize.
//
// The other way a strike starts is the character's animator: its strike state is entered when the player
// stops moving ("MovingStop" true), an event of the strike clip calls WeaponSize, and the state's
// ScalingStateBehaviour closes the window when the clip ends. Both paths call the same operation, so a
// press during a fever strike or its re-arming is dropped like any other call.

#include "platform/core/Component.h"

class StrikeInput : public ef::ComponentOf<StrikeInput> {
public:
    static void describe(ef::TypeBuilder<StrikeInput>& t);

    // The input button that strikes.
    static constexpr const char* kButton = "strike";

    // Strikes in the frame the button goes down.
    void onUpdate(float frameSeconds) override;
};
