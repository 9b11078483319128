#pragma once
// A ball held still (kinematic) until the player enters its trigger volume; then the physics engine takes
// it over and it rolls or falls. It is released once and never held again.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Rigidbody;
}  // namespace ef

class BallThrow : public ef::ComponentOf<BallThrow> {
public:
    static void describe(ef::TypeBuilder<BallThrow>& t);

    ef::Ref<ef::Rigidbody> _rbody;  // the ball's body; kinematic in the scene until released

    // The player enters the trigger: log its tag and release the ball.
    void onTriggerBegin(const ef::Contact& contact) override;
};
