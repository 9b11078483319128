/*
 * Turns a capsule and box pair into one contact point by finding the closest points of the
 * capsule's segment and the box in the box's frame, then allowing for the radius. When the segment
 * touches or enters the box there is no direction to take a normal from, so the pair goes to a
 * Bullet convex algorithm that is kept for later calls. Both routes write to the same manifold,
 * which is either handed in or requested from the dispatcher.
 */
#include "platform/physics/internal/CapsuleBoxCollision.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "platform/physics/internal/SegmentBox.h"

namespace ef::physics_detail {

namespace {

// Below this squared distance (square metres) the segment counts as reaching the box.
constexpr btScalar kReachesBox = btScalar(1e-12);

}  // namespace

CapsuleBoxCollision::CapsuleBoxCollision(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* first,
                                         const btCollisionObjectWrapper* second, bool capsuleSecond,
                                         btConvexPenetrationDepthSolver& penetration)
    : btActivatingCollisionAlgorithm(info, first, second),
      manifold_(info.m_manifold),
      capsuleSecond_(capsuleSecond),
      penetration_(penetration) {
    // A manifold handed in stays the caller's. If none came and the dispatcher wants no collision
    // for this pair, manifold_ stays null and processCollision returns at once.
    if (!manifold_ &&
        m_dispatcher->needsCollision(first->getCollisionObject(), second->getCollisionObject())) {
        manifold_ = m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject());
        ownsManifold_ = true;
    }
}

CapsuleBoxCollision::~CapsuleBoxCollision() {
    // Built with placement new in dispatcher memory, so the destructor is called by hand before
    // that memory goes back. It goes before the manifold, which it points to.
    if (deep_) {
        deep_->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(deep_);
    }
    if (ownsManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxCollision::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownsManifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxCollision::processCollision(const btCollisionObjectWrapper* first,
                                           const btCollisionObjectWrapper* second,
                                           const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* capsuleSide = capsuleSecond_ ? second : first;
    const btCollisionObjectWrapper* boxSide = capsuleSecond_ ? first : second;
    // The casts are unchecked: the algorithm must be registered only for capsule and box pairs,
    // with capsuleSecond matching their order.
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleSide->getCollisionShape());
    const auto& box = *static_cast<const btBoxShape*>(boxSide->getCollisionShape());
    const btTransform& capsulePose = capsuleSide->getWorldTransform();
    const btTransform& boxPose = boxSide->getWorldTransform();

    // The half height leaves out the round caps, so tip and base are the centres of the end
    // spheres. With up axis 1 and half height 0.5 they start as (0, 0.5, 0) and (0, -0.5, 0) in
    // the capsule's frame.
    btVector3 halfAxis(0, 0, 0);
    halfAxis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 tip = capsulePose(halfAxis);
    const btVector3 base = capsulePose(-halfAxis);
    const SegmentBoxClosest closest =
        closestOfSegmentAndBox(boxPose.invXform(base), boxPose.invXform(tip), box.getHalfExtentsWithMargin());
    // Also keeps the division by distance below away from zero.
    if (closest.distanceSquared <= kReachesBox) {
        processDeep(first, second, dispatchInfo, result);
        return;
    }
    const btScalar distance = btSqrt(closest.distanceSquared);
    // Only the rotation is applied, because this is a unit direction and the box's position must
    // not shift it.
    const btVector3 outOfBox = boxPose.getBasis() * ((closest.onSegment - closest.onBox) / distance);
    // With radius 0.5, a distance of 0.4 gives -0.1 (overlap) and 0.6 gives 0.1 (a gap).
    const btScalar separation = distance - capsule.getRadius();  // negative when they overlap
    // The point is given on the second object, with the normal pointing from it towards the first; the
    // manifold drops it when it is farther than the contact breaking threshold.
    if (capsuleSecond_) {
        // The capsule's surface point lies one radius from the segment towards the box. The normal
        // is negated because here it must point from the capsule to the box.
        const btVector3 onCapsule = boxPose(closest.onSegment) - outOfBox * capsule.getRadius();
        result->addContactPoint(-outOfBox, onCapsule, separation);
    } else {
        result->addContactPoint(outOfBox, boxPose(closest.onBox), separation);
    }
    // Updates cached points for the new poses and drops those that have parted; a borrowed
    // manifold is left to its owner.
    if (ownsManifold_) result->refreshContactPoints();
}

void CapsuleBoxCollision::processDeep(const btCollisionObjectWrapper* first,
                                      const btCollisionObjectWrapper* second,
                                      const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
    // Passing manifold_ in means the convex algorithm does not own it and so does not refresh it,
    // which is why that is done here after each run.
    if (!deep_) {
        btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
        info.m_manifold = manifold_;
        void* memory = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
        deep_ = new (memory) btConvexConvexAlgorithm(manifold_, info, first, second, &penetration_, 0, 3);
    }
    deep_->processCollision(first, second, dispatchInfo, result);
    if (ownsManifold_) result->refreshContactPoints();
}

CapsuleBoxCollision::CreateFunc::CreateFunc(btConvexPenetrationDepthSolver& penetration, bool capsuleSecond)
    : penetration(&penetration) {
    m_swapped = capsuleSecond;
}

btCollisionAlgorithm* CapsuleBoxCollision::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second) {
    // The memory comes from the dispatcher, which also takes it back, so the result must not be
    // deleted directly.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxCollision));
    return new (memory) CapsuleBoxCollision(info, first, second, m_swapped, *penetration);
}

}  // namespace ef::physics_detail
