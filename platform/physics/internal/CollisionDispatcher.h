#pragma once
// Bullet's collision dispatcher with our pair algorithms: a trigger and what it meets are tested for
// overlap only (TriggerOverlap), and a capsule meets a box in closed form (CapsuleBoxCollision).

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include "platform/physics/internal/CapsuleBoxCollision.h"
#include "platform/physics/internal/TriggerOverlap.h"

namespace ef::physics_detail {

class CollisionDispatcher final : public btCollisionDispatcher {
public:
    explicit CollisionDispatcher(btCollisionConfiguration* configuration);
    CollisionDispatcher(const CollisionDispatcher&) = delete;
    CollisionDispatcher& operator=(const CollisionDispatcher&) = delete;

    // The algorithm for a pair Bullet found: an overlap test when either object is one of our triggers
    // (and both shapes are convex or compounds of convex parts), else Bullet's choice by shape types.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* first,
                                        const btCollisionObjectWrapper* second,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;

    // The trigger pairs Bullet holds now, with what touched at the last step.
    const TriggerOverlaps& triggerOverlaps() const { return triggerOverlaps_; }

private:
    btGjkEpaPenetrationDepthSolver penetration_;
    CapsuleBoxCollision::CreateFunc capsuleThenBox_{penetration_, false};
    CapsuleBoxCollision::CreateFunc boxThenCapsule_{penetration_, true};
    TriggerOverlaps triggerOverlaps_;
};

}  // namespace ef::physics_detail
