// Contact and trigger events: the pairs touching after a step, compared with those of the step before.

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

namespace {

// Points closer than this count as touching (metres); Bullet keeps points a little beyond contact.
constexpr btScalar kTouchDistance = 0.01f;

}  // namespace

void Simulation::forgetPairsOf(std::uint32_t colliderId) {
    std::erase_if(touching_, [&](const Pair& p) {
        const auto low = static_cast<std::uint32_t>(p.key >> 32);
        const auto high = static_cast<std::uint32_t>(p.key & 0xFFFFFFFFu);
        return low == colliderId || high == colliderId;
    });
}

void Simulation::collectAndDeliverEvents() {
    std::vector<Pair>& now = scratchPairs_;
    now.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const auto* infoA = static_cast<const ObjectInfo*>(manifold->getBody0()->getUserPointer());
        const auto* infoB = static_cast<const ObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (!infoA || !infoB) continue;
        // Between two single shapes one touching point settles the pair; compounds need every point.
        const bool singleShapes =
            !(infoA->body && infoA->body->compound) && !(infoB->body && infoB->body->compound);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            const ColliderRecord* ra = infoA->recordAt(point.m_index0);
            const ColliderRecord* rb = infoB->recordAt(point.m_index1);
            if (!ra || !rb || ra == rb) continue;
            Collider* a = ra->collider;
            Collider* b = rb->collider;
            Pair pair;
            pair.trigger = ra->trigger || rb->trigger;
            const Vec3 onA = toEf(point.getPositionWorldOnA());
            const Vec3 onB = toEf(point.getPositionWorldOnB());
            pair.point = (onA + onB) * 0.5f;
            Vec3 normalOnB = toEf(point.m_normalWorldOnB);  // points from B towards A
            if (ra->id > rb->id) {
                std::swap(a, b);
                std::swap(ra, rb);
                normalOnB = -normalOnB;
            }
            pair.a = a;
            pair.b = b;
            pair.normalOnB = normalOnB;
            pair.key = (static_cast<std::uint64_t>(ra->id) << 32) | rb->id;
            now.push_back(pair);
            if (singleShapes) break;
        }
    }
    const auto before = [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    };
    const auto same = [](const Pair& x, const Pair& y) { return x.key == y.key && x.trigger == y.trigger; };
    std::sort(now.begin(), now.end(), before);
    now.erase(std::unique(now.begin(), now.end(), same), now.end());

    std::vector<Event>& events = scratchEvents_;
    events.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && before(touching_[i], now[j]))) {
            events.push_back({false, touching_[i++]});
        } else if (i == touching_.size() || before(now[j], touching_[i])) {
            events.push_back({true, now[j++]});
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(touching_, now);
    if (events.empty()) return;

    // Handlers may disable or destroy colliders: check both sides before each delivery.
    const auto live = [](const Ref<Collider>& ref) {
        Collider* c = ref.get();
        return c && Access::record(*c) && !isGone(*c);
    };
    const auto deliver = [&](const Event& e) {
        const Ref<Collider> a(e.pair.a);
        const Ref<Collider> b(e.pair.b);
        if (!live(a) || !live(b)) return;
        const Contact toA{&b->entity(), b.get(), e.pair.point, e.pair.normalOnB};
        const Contact toB{&a->entity(), a.get(), e.pair.point, -e.pair.normalOnB};
        const Contact noPointA{toA.other, toA.otherCollider, Vec3(0.0f), Vec3(0.0f)};
        const Contact noPointB{toB.other, toB.otherCollider, Vec3(0.0f), Vec3(0.0f)};
        if (e.pair.trigger) {
            if (e.begin) {
                world_.dispatchTriggerBegin(a->entity(), noPointA);
                if (live(a) && live(b)) world_.dispatchTriggerBegin(b->entity(), noPointB);
            } else {
                world_.dispatchTriggerEnd(a->entity(), noPointA);
                if (live(a) && live(b)) world_.dispatchTriggerEnd(b->entity(), noPointB);
            }
        } else if (e.begin) {
            world_.dispatchContactBegin(a->entity(), toA);
            if (live(a) && live(b)) world_.dispatchContactBegin(b->entity(), toB);
        } else {
            world_.dispatchContactEnd(a->entity(), toA);
            if (live(a) && live(b)) world_.dispatchContactEnd(b->entity(), toB);
        }
    };
    // Ends first, so that a collider switched to a trigger reports the contact's end before the enter.
    // (Handlers cannot start a step, so the scratch list stays put while they run.)
    for (const Event& e : events) {
        if (!e.begin) deliver(e);
    }
    for (const Event& e : events) {
        if (e.begin) deliver(e);
    }
}

}  // namespace ef::physics_detail
