/*
 * Replaces two passes of Bullet's step with short loops over the non-static bodies: one applies
 * damping to the velocities, the other resets what the predictive contact pass would leave behind.
 */
#include "platform/physics/internal/DynamicsWorld.h"

namespace ef::physics_detail {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    getDispatchInfo().m_useContinuous = false;  // bounds at the current pose only (predictUnconstraintMotion)
}

void DynamicsWorld::createPredictiveContacts(btScalar /*stepSeconds*/) {
    // Manifolds from an earlier pass go first, or they would linger in the dispatcher.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        btAssert(body.getCcdSquareMotionThreshold() == 0);
        body.setHitFraction(1.0f);
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar stepSeconds) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // Kinematic bodies are in this list too, but game code drives them, so they are not
        // damped.
        if (!body.isStaticOrKinematicObject()) body.applyDamping(stepSeconds);
    }
}

}  // namespace ef::physics_detail
