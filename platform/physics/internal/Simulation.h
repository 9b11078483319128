#pragma once
// The Bullet side of PhysicsWorld: only the .cpp files of platform/physics include this header.
//
// Mapping: every enabled Rigidbody is one btRigidBody whose shape is its one solid collider (when that sits
// on the body's own entity, at its origin or anywhere on a body that cannot turn) or a compound of all its
// solid colliders. Every other collider is a standalone btCollisionObject: static solids, triggers (also
// those attached to a body: they follow it), mesh colliders and character controllers. Each object's user
// pointer is its ObjectInfo.
//
// Work per step is kept to what changed: colliders report their edits (colliderEdited), destruction
// requests are announced (destroyRequested), static objects sleep so that Bullet neither refreshes their
// bounds nor pairs them with sleeping bodies, and bodies allowed to sleep do so once they rest.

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

namespace ef {
class CharacterController;
class MeshCollider;
class World;
}  // namespace ef

namespace ef::physics_detail {

enum class Motion { Static, Kinematic, Dynamic };

struct BodyRecord;
struct ColliderRecord;

// What the pair filter and the event pass know about a Bullet object.
struct ObjectInfo {
    Motion motion = Motion::Static;
    bool trigger = false;
    int layer = 0;                     // the entity's layer when last looked at
    const Rigidbody* owner = nullptr;  // colliders of one body never pair
    BodyRecord* body = nullptr;        // set on a body's own object
    ColliderRecord* single = nullptr;  // set on a standalone collider's object

    // The collider record of this object that a contact point or hit with child index `index` belongs to.
    ColliderRecord* recordAt(int index) const;
    // Its collider.
    Collider* colliderAt(int index) const;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    ColliderShape geometry;
    Vec3 builtScale{1.0f};    // the entity's world scale `geometry` was made for
    bool trigger = false;     // the flag the simulation was built with
    bool editQueued = false;  // in the simulation's list of reported edits
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;  // mesh colliders: the data the shape points into
    std::vector<btVector3> meshVertices;
    std::vector<int> meshIndices;
    std::vector<std::unique_ptr<btConvexShape>> meshParts;  // mesh colliders made of convex pieces
    BodyRecord* owner = nullptr;                            // the body it moves with, if any
    int childIndex = -1;                                    // position in the owner's compound
    btTransform childOffset = btTransform::getIdentity();   // pose relative to the owner's entity
    std::unique_ptr<btCollisionObject> object;  // standalone object (not for a body's solid colliders)
    ObjectInfo info;
    Vec3 lastPosition{0.0f};  // entity pose last given to `object`
    Quat lastRotation = identityRotation();
    bool needsAttach = true;  // owner to be resolved and the collider placed in the simulation
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderRecord*> solids;    // in compound child order
    std::vector<ColliderRecord*> triggers;  // trigger colliders that follow this body
    bool direct = false;                    // the body's shape is solids[0]'s own shape
    Vec3 directOffset{0.0f};  // direct: where that shape's centre sits in the body entity's frame
    bool shapeDirty = true;   // colliders added, removed or reshaped
    bool paramsDirty = true;  // mass, drag, flags or constraints edited
    bool inWorld = false;
    bool kinematicInWorld = false;  // motion the body was linked with
    ObjectInfo info;
    Vec3 lastPosition{0.0f};  // entity pose last read or written
    Quat lastRotation = identityRotation();
};

// Access to the private parts of the components, for this folder only.
struct Access {
    static ColliderRecord*& record(Collider& c) { return c.record_; }
    static BodyRecord*& record(Rigidbody& r) { return r.record_; }
    static Vec3& storedVelocity(Rigidbody& r) { return r.velocity_; }
    static Vec3& storedAngularVelocity(Rigidbody& r) { return r.angularVelocity_; }
    static bool canMoveWithRigidbody(const Collider& c) { return c.canMoveWithRigidbody(); }
    static Simulation& simulation(PhysicsWorld& w) { return *w.simulation_; }
};

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 toEf(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat toEf(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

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
    // Layers whose bodies and colliders never touch each other (the rest do).
    bool layersCollide(int a, int b) const;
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

private:
    // Two colliders touching (or overlapping, for a trigger pair) after a step.
    struct Pair {
        std::uint64_t key = 0;  // lower id in the high half; the trigger bit in the lowest bit of `kind`
        bool trigger = false;
        Collider* a = nullptr;  // the collider with the lower id
        Collider* b = nullptr;
        Vec3 point{0.0f};
        Vec3 normalOnB{0.0f};  // from b towards a
    };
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
    // Picks up a layer that game code changed since the object was placed.
    void followLayer(ObjectInfo& info, const Entity& entity);
    btTransform bodyPose(const BodyRecord& record, Vec3 position, Quat rotation) const;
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
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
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
    std::vector<Pair> touching_;        // sorted by key
    std::vector<Pair> scratchPairs_;    // reused every step
    std::vector<Event> scratchEvents_;  // reused every step
};

}  // namespace ef::physics_detail
