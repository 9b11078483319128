#include "platform/physics/internal/DynamicsWorld.h"

namespace ef::physics_detail {

void DynamicsWorld::createPredictiveContacts(btScalar /*stepSeconds*/) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        btAssert(body.getCcdSquareMotionThreshold() == 0);
        body.setHitFraction(1.0f);
    }
}

}  // namespace ef::physics_detail
