// Overlap and ray queries against the Bullet world, filtered by layer mask, triggers and destruction.

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

namespace {

// Whether a query may report `collider`.
bool passes(const Collider* collider, LayerMask mask, TriggerQuery triggers) {
    // Null is refused here, so callers can pass on the result of colliderAt() or a record's
    // collider without testing it first.
    if (!collider) return false;
    if (triggers == TriggerQuery::Ignore && collider->isTrigger()) return false;
    if ((mask & layerBit(collider->entity().layer())) == 0) return false;
    return !isGone(*collider);
}

// Whether any collider of the object behind `proxy` may be reported: objects that cannot are skipped
// before Bullet computes their contact with the query shape (a floor mesh costs the most of all).
bool mayReport(const btBroadphaseProxy* proxy, LayerMask mask, TriggerQuery triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* info = object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
    // What cannot be judged at this stage is let through: returning true costs only a contact
    // computation, while a wrong false would lose a hit. addSingleResult judges each reported
    // collider again.
    if (!info) return true;
    if (info->single) return passes(info->single->collider, mask, triggers);
    if (!info->body) return true;
    // One Bullet object stands for all solids of a body, and each may have its own layer, so one
    // that passes is enough to keep the object.
    return std::any_of(info->body->solids.begin(), info->body->solids.end(),
                       [&](const ColliderRecord* r) { return passes(r->collider, mask, triggers); });
}

// Gathers each collider that touches the query object once. Bullet asks needsCollision per object,
// then calls addSingleResult per contact point; only the second knows which collider of a body was
// met, so it makes the final choice.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query = nullptr;
    LayerMask mask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Include;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) && mayReport(proxy, mask, triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the surfaces: 0.01 is skipped, while 0 (just
        // touching) and -0.02 (sunk in) count as overlap.
        if (point.getDistance() > 0.0f) return 0;
        // The query can be on either side of the pair, so it is recognised by address. The index
        // must come from the same side as the other object, or colliderAt() would look up the
        // wrong collider.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        const auto* info = static_cast<const ObjectInfo*>(other->getUserPointer());
        if (!info) return 0;
        Collider* c = info->colliderAt(index);
        if (!passes(c, mask, triggers)) return 0;
        // A box resting on a floor can give several points for the same collider; the search keeps
        // the list free of duplicates, in order of first report.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Keeps the nearest hit that passes the filter. A rejected hit leaves m_closestHitFraction as it
// was, so the ray goes on through that collider to whatever lies behind it.
struct NearestRayCallback : btCollisionWorld::RayResultCallback {
    LayerMask mask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Include;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayResultCallback::needsCollision(proxy) && mayReport(proxy, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* info = static_cast<const ObjectInfo*>(result.m_collisionObject->getUserPointer());
        if (!info) return m_closestHitFraction;
        // Bullet gives no shape info for a plain convex shape, hence -1. For a compound,
        // m_triangleIndex carries the child's number, not a triangle's.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = info->colliderAt(index);
        if (!passes(c, mask, triggers)) return m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = c;
        // Only the rotation is applied, since a normal is a direction and must not pick up the
        // object's position.
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

std::vector<Collider*> Simulation::overlap(const btConvexShape& shape, const btTransform& pose,
                                           LayerMask mask, TriggerQuery triggers) {
    syncTopology();
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCallback callback;
    callback.query = &probe;
    callback.mask = mask;
    callback.triggers = triggers;
    dynamics_->contactTest(&probe, callback);
    // `found` is a member, not a local variable, so without the move the vector would be copied.
    return std::move(callback.found);
}

std::optional<RayHit> Simulation::rayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                          TriggerQuery triggers) {
    constexpr float kLongestRay = 100000.0f;  // metres; keeps the end point finite
    const float length = glm::length(direction);
    // The comparisons are negated so that NaN, for which each comparison is false, also ends here,
    // as do a zero direction and a zero or negative distance.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return std::nullopt;
    syncTopology();
    const float reach = std::min(maxDistance, kLongestRay);
    // The direction may have any length, as `reach` alone sets the ray's extent: with (0, 0, 2)
    // and a maximum of 50, a hit at fraction 0.4 is 20 metres away.
    const Vec3 unit = direction / length;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    NearestRayCallback callback;
    callback.mask = mask;
    callback.triggers = triggers;
    dynamics_->rayTest(from, to, callback);
    if (!callback.collider) return std::nullopt;
    RayHit hit;
    hit.collider = callback.collider;
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toEf(callback.normal));
    return hit;
}

}  // namespace ef::physics_detail
