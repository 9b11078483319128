#pragma once
// Contacts between a capsule and a box in closed form (the closest points of the capsule's segment and the
// box), for the pairs a level is full of: characters on floor pieces, debris against characters. Bullet's
// general convex test iterates towards the same points at several times the cost. The box is its full size
// with sharp edges, as Bullet's box-against-box test takes it. A capsule whose segment reaches into the box
// (sunk deeper than its radius) is handed to Bullet's convex test, which measures penetration.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>

class btPersistentManifold;

namespace ef::physics_detail {

class CapsuleBoxCollision final : public btActivatingCollisionAlgorithm {
public:
    // `capsuleSecond`: the pair's second object is the capsule.
    CapsuleBoxCollision(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                        bool capsuleSecond, btConvexPenetrationDepthSolver& penetration);
    ~CapsuleBoxCollision() override;
    CapsuleBoxCollision(const CapsuleBoxCollision&) = delete;
    CapsuleBoxCollision& operator=(const CapsuleBoxCollision&) = delete;

    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // no sweeps
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes the algorithm for a capsule and a box (either way round).
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btConvexPenetrationDepthSolver& penetration, bool capsuleSecond);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
        btConvexPenetrationDepthSolver* penetration;
    };

private:
    // Bullet's convex test on the same manifold, for a capsule sunk past its radius.
    void processDeep(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                     const btDispatcherInfo& dispatchInfo, btManifoldResult* result);

    btPersistentManifold* manifold_ = nullptr;
    bool ownsManifold_ = false;
    bool capsuleSecond_ = false;
    btConvexPenetrationDepthSolver& penetration_;
    btCollisionAlgorithm* deep_ = nullptr;  // made the first time it is needed
};

}  // namespace ef::physics_detail
