/*
 * Maps the child index Bullet reports back to a collider record, and from there to its collider,
 * with null when nothing fits.
 */
#include "platform/physics/internal/ObjectInfo.h"

#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"

namespace ef::physics_detail {

ColliderRecord* ObjectInfo::recordAt(int index) const {
    if (single) return single;
    if (!body || body->solids.empty()) return nullptr;
    // A direct body has no compound, so the index is ignored.
    if (body->direct) return body->solids.front();
    if (index < 0 || index >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<std::size_t>(index)];
}

Collider* ObjectInfo::colliderAt(int index) const {
    const ColliderRecord* record = recordAt(index);
    return record ? record->collider : nullptr;
}

}  // namespace ef::physics_detail
