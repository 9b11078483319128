// Which objects may pair: the layer rules, bodies' own colliders, and what moves.

#include "platform/core/Entity.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

bool Simulation::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                     btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* a = static_cast<const ObjectInfo*>(o0->getUserPointer());
    const auto* b = static_cast<const ObjectInfo*>(o1->getUserPointer());
    if (!a || !b) return true;  // not ours (query objects)
    // The null check matters: two standalone colliders both have a null owner and must still be
    // able to pair.
    if (a->owner && a->owner == b->owner) return false;
    if (!simulation->layersCollide(a->layer, b->layer)) return false;
    const bool aMoves = a->motion != Motion::Static;
    const bool bMoves = b->motion != Motion::Static;
    if (!aMoves && !bMoves) return false;
    // A trigger needs only one side that moves, so a kinematic body meets a static trigger, while
    // a kinematic and a static solid fall through to the next line and do not pair.
    if (a->trigger || b->trigger) return true;
    return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
}

void Simulation::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32 || layersCollide(a, b) == collide) return;
    auto& rowA = collidesWith_[static_cast<std::size_t>(a)];
    auto& rowB = collidesWith_[static_cast<std::size_t>(b)];
    // The table stays symmetric: for layers 3 and 5, row 3 changes the bit of 5 and row 5 the bit
    // of 3. With a == b both lines write the same bit of one row.
    rowA = collide ? rowA | layerBit(b) : rowA & ~layerBit(b);
    rowB = collide ? rowB | layerBit(a) : rowB & ~layerBit(a);
    // Pairs already made were judged by the old rule.
    for (auto& body : bodies_) {
        if (body->info.layer == a || body->info.layer == b) refilterPairs(body->info);
    }
    for (auto& collider : colliders_) {
        if (collider->object && (collider->info.layer == a || collider->info.layer == b))
            refilterPairs(collider->info);
    }
}

void Simulation::refilterPairs(ObjectInfo& info) {
    // Must come before the unlinking: a new listener takes over its present contacts from the
    // manifolds, which go with the old pairs.
    followListeners();
    if (BodyRecord* body = info.body; body && body->inWorld) {
        // Bullet keeps a pair once accepted, so the object leaves and re-enters the world to be
        // filtered again.
        unlinkBody(*body);
        linkBody(*body);
        // A sleeping body would not notice that its support no longer collides.
        body->body->activate(true);
    } else if (ColliderRecord* single = info.single; single && single->object) {
        unlinkObject(*single);
        linkObject(*single);
    }
}

}  // namespace ef::physics_detail
