#pragma once
// Bullet's discrete dynamics world without the parts of a step that continuous collision needs: no body of
// ours sweeps (none has a motion threshold), so a step makes no predictive contacts.

#include <btBulletDynamicsCommon.h>

namespace ef::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Bullet's own pass integrates every moving body once more only to compare its motion with a sweep
    // threshold that is zero for all of ours; what it leaves behind (no predictive manifolds, every body's
    // hit fraction at 1) is set here directly.
    void createPredictiveContacts(btScalar stepSeconds) override;
};

}  // namespace ef::physics_detail
