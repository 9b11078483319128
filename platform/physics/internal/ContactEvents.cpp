// Contact and trigger events: the pairs touching after a step, compared with those of the step before.
// Only pairs with a collider on an entity that listens (a live component with a contact or trigger hook) are
// gathered, sorted and compared: the rest cost one look at each manifold.

#include <algorithm>
#include <iterator>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/physics/internal/Simulation.h"
#include "platform/physics/internal/Touching.h"

namespace ef::physics_detail {

void Simulation::forgetPairsOf(std::uint32_t colliderId) {
    std::erase_if(touching_, [&](const Pair& p) {
        const auto low = static_cast<std::uint32_t>(p.key >> 32);
        const auto high = static_cast<std::uint32_t>(p.key & 0xFFFFFFFFu);
        return low == colliderId || high == colliderId;
    });
}

namespace {

// Pairs in the order of their keys; the trigger pair of two colliders after their contact pair.
bool pairBefore(const Simulation::Pair& x, const Simulation::Pair& y) {
    return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
}

// The same, and of the points of one pair the first found first: a total order, so that any standard
// library's sort leaves the pairs (and the point each reports) as any other's.
bool gatheredBefore(const Simulation::Pair& x, const Simulation::Pair& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.trigger != y.trigger) return x.trigger < y.trigger;
    return x.found < y.found;
}

bool samePair(const Simulation::Pair& x, const Simulation::Pair& y) {
    return x.key == y.key && x.trigger == y.trigger;
}

bool eitherHeard(const ColliderRecord* a, const ColliderRecord* b) {
    return a->heard || b->heard;
}

// The pair of two colliders touching at `point`, with the normal from b towards a, ordered by collider id;
// `found` is its place in the step's gathering.
Simulation::Pair pairOf(const ColliderRecord& ra, const ColliderRecord& rb, Vec3 point, Vec3 normalOnB,
                        std::size_t found) {
    const bool aFirst = ra.id < rb.id;
    const ColliderRecord& low = aFirst ? ra : rb;
    const ColliderRecord& high = aFirst ? rb : ra;
    Simulation::Pair pair;
    pair.key = (static_cast<std::uint64_t>(low.id) << 32) | high.id;
    pair.trigger = ra.trigger || rb.trigger;
    pair.found = static_cast<std::uint32_t>(found);
    pair.a = low.collider;
    pair.b = high.collider;
    pair.point = point;
    pair.normalOnB = aFirst ? normalOnB : -normalOnB;
    return pair;
}

}  // namespace

void Simulation::gatherHeardPairs(std::vector<Pair>& out) const {
    out.clear();
    if (heardColliders_ == 0) return;  // a world where nothing listens does not look at its manifolds
    gatherManifoldPairs(out);
    gatherTriggerPairs(out);
    std::sort(out.begin(), out.end(), gatheredBefore);
    out.erase(std::unique(out.begin(), out.end(), samePair), out.end());
}

void Simulation::gatherManifoldPairs(std::vector<Pair>& out) const {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const auto* infoA = static_cast<const ObjectInfo*>(manifold->getBody0()->getUserPointer());
        const auto* infoB = static_cast<const ObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (!infoA || !infoB) continue;
        if (!infoA->heard && !infoB->heard) continue;  // nobody listens to either side
        // Between two single shapes one touching point settles the pair; compounds need every point.
        const bool singleShapes =
            !(infoA->body && infoA->body->compound) && !(infoB->body && infoB->body->compound);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            const ColliderRecord* ra = infoA->recordAt(point.m_index0);
            const ColliderRecord* rb = infoB->recordAt(point.m_index1);
            if (!ra || !rb || ra == rb || !eitherHeard(ra, rb)) continue;
            const Vec3 onA = toEf(point.getPositionWorldOnA());
            const Vec3 onB = toEf(point.getPositionWorldOnB());
            // The normal points from B towards A.
            out.push_back(pairOf(*ra, *rb, (onA + onB) * 0.5f, toEf(point.m_normalWorldOnB), out.size()));
            if (singleShapes) break;
        }
    }
}

void Simulation::gatherTriggerPairs(std::vector<Pair>& out) const {
    for (const TriggerOverlap* overlap : dispatcher_->triggerOverlaps().all()) {
        if (overlap->touching().empty()) continue;
        const auto* infoA = static_cast<const ObjectInfo*>(overlap->first().getUserPointer());
        const auto* infoB = static_cast<const ObjectInfo*>(overlap->second().getUserPointer());
        if (!infoA || !infoB || (!infoA->heard && !infoB->heard)) continue;
        for (const auto& [partA, partB] : overlap->touching()) {
            const ColliderRecord* ra = infoA->recordAt(partA);
            const ColliderRecord* rb = infoB->recordAt(partB);
            if (!ra || !rb || ra == rb || !eitherHeard(ra, rb)) continue;
            out.push_back(pairOf(*ra, *rb, Vec3(0.0f), Vec3(0.0f), out.size()));  // triggers carry no point
        }
    }
}

void Simulation::followListeners() {
    if (world_.contactListenerRevision() == listenersSeen_) return;
    listenersSeen_ = world_.contactListenerRevision();
    bool someoneNew = false;
    heardColliders_ = 0;
    for (auto& r : colliders_) {
        const bool heard = r->collider->entity().hasContactListeners();
        someoneNew = someoneNew || (heard && !r->heard);
        r->heard = heard;
        r->info.heard = heard;
        if (heard) ++heardColliders_;
    }
    for (auto& b : bodies_) noteWhetherHeard(*b);
    // Pairs nobody hears any more are dropped without an event, as no one would hear it.
    std::erase_if(touching_,
                  [](const Pair& p) { return !eitherHeard(Access::record(*p.a), Access::record(*p.b)); });
    if (!someoneNew) return;
    // A new listener takes over the contacts its colliders already have, as of the last step (Bullet's
    // manifolds still hold them): it hears them end, never begin.
    std::vector<Pair>& heard = scratchPairs_;
    gatherHeardPairs(heard);
    std::vector<Pair>& merged = scratchMerge_;
    merged.clear();
    std::set_union(touching_.begin(), touching_.end(), heard.begin(), heard.end(), std::back_inserter(merged),
                   pairBefore);
    std::swap(touching_, merged);
}

void Simulation::noteWhetherHeard(BodyRecord& record) {
    record.info.heard = std::any_of(record.solids.begin(), record.solids.end(),
                                    [](const ColliderRecord* c) { return c->heard; });
}

void Simulation::collectAndDeliverEvents() {
    std::vector<Pair>& now = scratchPairs_;
    gatherHeardPairs(now);
    std::vector<Event>& events = scratchEvents_;
    events.clear();
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && pairBefore(touching_[i], now[j]))) {
            events.push_back({false, touching_[i++]});
        } else if (i == touching_.size() || pairBefore(now[j], touching_[i])) {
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
