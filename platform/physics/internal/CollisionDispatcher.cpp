/*
 * Chooses how Bullet tests each pair. The constructor replaces two entries of the table Bullet
 * looks up by shape types, and findAlgorithm steps in ahead of that table for trigger pairs. Each
 * TriggerOverlap made here is handed the shared triggerOverlaps_, through which the event pass
 * reads what touched.
 */
#include "platform/physics/internal/CollisionDispatcher.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include "platform/physics/internal/ObjectInfo.h"

namespace ef::physics_detail {

namespace {

bool isTrigger(const btCollisionObject& object) {
    // An object without a user pointer counts as no trigger.
    const auto* info = static_cast<const ObjectInfo*>(object.getUserPointer());
    return info && info->trigger;
}

}  // namespace

CollisionDispatcher::CollisionDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    // Bullet looks up by ordered shape types, so both orders need an entry. The table keeps only
    // pointers, hence the create functions are members.
    registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleThenBox_);
    registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxThenCapsule_);
}

btCollisionAlgorithm* CollisionDispatcher::findAlgorithm(const btCollisionObjectWrapper* first,
                                                         const btCollisionObjectWrapper* second,
                                                         btPersistentManifold* sharedManifold,
                                                         ebtDispatcherQueryType queryType) {
    // A pair Bullet found between two objects (not a part of a compound, not a query).
    const bool wholePair = queryType == BT_CONTACT_POINT_ALGORITHMS && !sharedManifold;
    const btCollisionObject& a = *first->getCollisionObject();
    const btCollisionObject& b = *second->getCollisionObject();
    if (wholePair && (isTrigger(a) || isTrigger(b)) &&
        TriggerOverlap::handles(*first->getCollisionShape(), *second->getCollisionShape())) {
        btCollisionAlgorithmConstructionInfo info(this, 0);
        // The memory must come from the dispatcher's own pool, because Bullet hands it back there
        // when the pair goes.
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlap));
        return new (memory) TriggerOverlap(info, a, b, triggerOverlaps_);
    }
    return btCollisionDispatcher::findAlgorithm(first, second, sharedManifold, queryType);
}

}  // namespace ef::physics_detail
