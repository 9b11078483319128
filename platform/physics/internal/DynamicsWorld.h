#pragma once
// Bullet's discrete dynamics world without the parts of a step that continuous collision needs: no body of
// ours sweeps (none has a motion threshold), so a step makes no predictive contacts and no object's bounds
// cover where it is heading.

#include <btBulletDynamicsCommon.h>

namespace ef::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

protected:
    // Bullet's own pass integrates every moving body once more only to compare its motion with a sweep
    // threshold that is zero for all of ours; what it leaves behind (no predictive manifolds, every body's
    // hit fraction at 1) is set here directly.
    void createPredictiveContacts(btScalar stepSeconds) override;
    // Bullet integrates every moving body ahead of the step only to sweep its bounds to where it is heading
    // (and for continuous collision); contacts are found at the poses before the step, so the bounds there
    // are enough. Damping is all that is left.
    void predictUnconstraintMotion(btScalar stepSeconds) override;
};

}  // namespace ef::physics_detail
