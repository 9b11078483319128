#pragma once
// The Bullet side of PhysicsWorld: only the .cpp files of platform/physics include this header.
//
// Mapping: every enabled Rigidbody is one btRigidBody whose shape is its one solid collider (when that sits
// on the body's own entity, at its origin or anywhere on a body that cannot turn) or a compound of all its
// solid colliders. Every other collider is a standalone btCollisionObject: static solids, triggers (also
// those attached to a body: they follow it), mesh colliders and character controllers. Each object's user
// pointer is its ObjectInfo. Pairs with a trigger are tested for overlap only, and capsules meet boxes in
// closed form (CollisionDispatcher).
//
// Work per step is kept to what changed: colliders report their edits (colliderEdited), destruction
// requests are announced (destroyRequested), static objects sleep so that Bullet neither refreshes their
// bounds nor pairs them with sleeping bodies, and bodies allowed to sleep do so once they rest.
//
// The class's members live in files by concern: Simulation.cpp (the Bullet world, its settings and the
// step's order), Bodies.cpp, Colliders.cpp, Shapes.cpp, PairRules.cpp (which objects may pair),
// Topology.cpp (edits, destruction and placing before a step or query), Poses.cpp, ContactEvents.cpp,
// Queries.cpp and ControllerMotion.cpp (the character controller's sweeps).

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Access.h"
#include "platform/physics/internal/BodyRecord.h"
#include "platform/physics/internal/ColliderRecord.h"
#include "platform/physics/internal/CollisionDispatcher.h"
#include "platform/physics/internal/Conversions.h"
#include "platform/physics/internal/Destruction.h"
#include "platform/physics/internal/DynamicsWorld.h"
#include "platform/physics/internal/ObjectInfo.h"

namespace ef {
class CharacterController;
class MeshCollider;
class World;
}  // namespace ef

namespace ef::physics_detail {

class Simulation {
public:
    explicit Simulation(World& world);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // A Rigidbody setter changed something the Bullet body mirrors.
    void markParamsDirty(BodyRecord& record) { record.paramsDirty = true; }
    // A collider's shape fields or trigger flag changed.
    void colliderEdited(Collider& collider);
    // Destruction of an entity (and its subtree) was requested: its colliders and bodies leave before the
    // next step or query.
    void destroyRequested() { destroysPending_ = true; }
    // Layers whose bodies and colliders never touch each other (the rest do). Inline: the pair filter asks
    // for every pair Bullet finds.
    bool layersCollide(int a, int b) const {
        if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
        return (collidesWith_[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
    }
    void setLayersCollide(int a, int b, bool collide);

    // One fixed step: pick up edits and poses, simulate, write poses back, deliver events.
    void step(float stepSeconds);
    // Places new and changed colliders and bodies in the Bullet world (cheap when nothing changed).
    void syncTopology();

    std::vector<Collider*> overlap(const btConvexShape& shape, const btTransform& pose, LayerMask mask,
                                   TriggerQuery triggers);
    std::optional<RayHit> rayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                  TriggerQuery triggers);
    // Where a character controller ends after trying to move by `delta`, and whether it stands there.
    struct ControllerMove {
        Vec3 position{0.0f};
        bool grounded = false;
    };
    ControllerMove moveController(CharacterController& controller, Vec3 delta);
    int objectCount() const;

    // Two colliders touching (or overlapping, for a trigger pair) after a step.
    struct Pair {
        std::uint64_t key = 0;  // the lower collider id in the high half, the higher one in the low half
        bool trigger = false;
        std::uint32_t found = 0;  // its place in the step's gathering (Bullet's order of points)
        Collider* a = nullptr;    // the collider with the lower id
        Collider* b = nullptr;
        Vec3 point{0.0f};
        Vec3 normalOnB{0.0f};  // from b towards a
    };

private:
    struct PairFilter : btOverlapFilterCallback {
        const Simulation* simulation = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    void checkEdits();
    void reshapeIfChanged(ColliderRecord& record, Vec3 worldScale);
    void dropDestroying();
    // Takes the object out of Bullet's world and puts it back, so that the pair filter judges all its
    // pairs again (Bullet finds pairs when an object joins or moves, not when the rules change).
    void refilterPairs(ObjectInfo& info);
    // Picks up a layer that game code changed since the object was placed (inline: every object, every step).
    void followLayer(ObjectInfo& info, const Entity& entity) {
        if (entity.layer() == info.layer) return;
        info.layer = entity.layer();
        refilterPairs(info);
    }
    // The Bullet body's pose for its entity's pose: at the centre of a directly carried offset shape.
    static btTransform bodyPose(const BodyRecord& record, Vec3 position, Quat rotation) {
        const btTransform entityPose(toBt(rotation), toBt(position));
        if (record.directOffset == Vec3(0.0f)) return entityPose;
        return entityPose * btTransform(btQuaternion::getIdentity(), toBt(record.directOffset));
    }
    void letRestingBodiesSleep();
    void attach(ColliderRecord& record);
    void detach(ColliderRecord& record);
    void buildShape(ColliderRecord& record);
    // The convex pieces of a mesh collider that lists them, as a compound; false if it lists none that fit.
    bool buildConvexParts(ColliderRecord& record, const MeshCollider& mesh);
    void makeStandalone(ColliderRecord& record);
    void rebuildBody(BodyRecord& record);
    void applyParams(BodyRecord& record);
    void linkBody(BodyRecord& record);
    void unlinkBody(BodyRecord& record);
    void linkObject(ColliderRecord& record);
    void unlinkObject(ColliderRecord& record);
    void syncPosesIn();
    void writePosesBack();
    void collectAndDeliverEvents();
    // The touching pairs of the manifolds in which some collider is heard, in key order.
    void gatherHeardPairs(std::vector<Pair>& out) const;
    // Its two sources: the points of contact manifolds, and the trigger pairs tested for overlap.
    void gatherManifoldPairs(std::vector<Pair>& out) const;
    void gatherTriggerPairs(std::vector<Pair>& out) const;
    // Picks up which colliders are heard after the world's listeners changed: pairs nobody hears any more
    // are forgotten, and contacts that a new listener's colliders already have are taken over quietly.
    // Called before anything that can take an object out of Bullet's world (which drops its manifolds).
    void followListeners();
    // Whether any solid collider of the body is heard.
    static void noteWhetherHeard(BodyRecord& record);
    void forgetPairsOf(std::uint32_t colliderId);
    BodyRecord* ownerFor(const Collider& collider) const;
    btTransform offsetInBody(const ColliderRecord& record, const BodyRecord& body) const;
    btTransform standalonePose(const ColliderRecord& record) const;
    struct SweepHit {
        float fraction = 1.0f;
        Vec3 normal{0.0f};
    };
    std::optional<SweepHit> sweep(const btConvexShape& shape, const btCollisionObject* self, Vec3 from,
                                  Vec3 motion) const;
    Vec3 slide(const btConvexShape& shape, const btCollisionObject* self, Vec3 from, Vec3 motion, float skin,
               float minWalkableNormalY, bool& grounded) const;

    World& world_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<CollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<DynamicsWorld> dynamics_;
    PairFilter filter_;

    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::uint32_t nextColliderId_ = 1;
    bool topologyDirty_ = false;
    bool destroysPending_ = false;
    std::uint64_t scalesSeen_ = ~std::uint64_t{0};  // the world's scale revision at the last look
    std::vector<ColliderRecord*> edited_;           // colliders that reported an edit since the last step
    std::array<LayerMask, 32> collidesWith_;        // per layer, the layers it collides with
    // A contact or trigger pair that started (begin) or stopped in the last step.
    struct Event {
        bool begin = false;
        Pair pair;
    };
    std::vector<Pair> touching_;                       // heard pairs, sorted by key
    std::vector<Pair> scratchPairs_;                   // reused every step
    std::vector<Pair> scratchMerge_;                   // reused when listeners change
    std::vector<Event> scratchEvents_;                 // reused every step
    std::uint64_t listenersSeen_ = ~std::uint64_t{0};  // the world's listener revision at the last look
    std::size_t heardColliders_ = 0;                   // colliders whose `heard` is set
};

}  // namespace ef::physics_detail
