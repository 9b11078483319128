#pragma once
// The pair algorithm of a trigger and what it meets: triggers report only that colliders overlap (within
// the touching distance), never contact points, so the pair is tested for overlap, not given a contact
// manifold with penetration depths. Convex shapes and compounds of them are handled; a pair with a
// triangle mesh keeps Bullet's own algorithm (and its manifold).

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>

#include <cstddef>
#include <utility>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace ef::physics_detail {

class TriggerOverlaps;

class TriggerOverlap final : public btCollisionAlgorithm {
public:
    // Whether a trigger pair of these two shapes can be tested here.
    static bool handles(const btCollisionShape& a, const btCollisionShape& b);

    TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObject& first,
                   const btCollisionObject& second, TriggerOverlaps& registry);
    ~TriggerOverlap() override;
    TriggerOverlap(const TriggerOverlap&) = delete;
    TriggerOverlap& operator=(const TriggerOverlap&) = delete;

    // Tests every part of the first against every part of the second.
    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // no sweeps
    }
    void getAllContactManifolds(btManifoldArray&) override {}  // it keeps none

    const btCollisionObject& first() const { return first_; }
    const btCollisionObject& second() const { return second_; }
    // The parts (compound child indices, -1 for a shape that is not a compound) of the first and the
    // second object that touched at the last test.
    const std::vector<std::pair<int, int>>& touching() const { return touching_; }

private:
    friend class TriggerOverlaps;
    const btCollisionObject& first_;
    const btCollisionObject& second_;
    TriggerOverlaps& registry_;
    std::size_t slot_ = 0;  // its place in the registry
    std::vector<std::pair<int, int>> touching_;
};

// Every live trigger pair algorithm of one dispatcher, for the contact pass to read after a step.
class TriggerOverlaps {
public:
    const std::vector<TriggerOverlap*>& all() const { return all_; }
    void add(TriggerOverlap& overlap);
    void remove(TriggerOverlap& overlap);

private:
    std::vector<TriggerOverlap*> all_;
};

}  // namespace ef::physics_detail
