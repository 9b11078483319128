/*
 * Mirrors the world's colliders and rigid bodies into a Bullet dynamics world, steps it, and
 * reports touches and query results back. Registration mostly fills records and raises dirty
 * flags; syncTopology later builds shapes and places each collider either inside a body's shape or
 * as a collision object of its own. A step runs in a fixed order: queued edits, topology, poses
 * in, Bullet, sleep, poses out, events. Events come from comparing this step's touching pairs with
 * those of the step before. Bullet objects point back to an ObjectInfo, through which the pair
 * filter, events and queries find the collider.
 */
#include "platform/physics/internal/Simulation.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"

namespace ef::physics_detail {

namespace {

// Points closer than this count as touching (metres); Bullet keeps points a little beyond contact.
constexpr btScalar kTouchDistance = 0.01f;
// Bodies allowed to sleep do so after resting this long (seconds) below these speeds (metres per second,
// radians per second), until something touches or pushes them.
constexpr btScalar kRestSeconds = 0.3f;
constexpr btScalar kRestSpeed = 0.2f;
constexpr btScalar kRestTurnSpeed = 0.3f;
// Bullet keeps this many contact manifolds and pair algorithms in pools made up front, and allocates
// beyond them when a scene needs more; its defaults (4096 each) cost megabytes that a level never uses.
constexpr int kPooledManifolds = 512;
constexpr int kPooledAlgorithms = 512;

// A body whose rotation is frozen on every axis can carry one offset shape directly: turning about the
// entity's origin or about the shape's centre is the same when it never turns.
bool cannotTurn(const Rigidbody& rb) {
    // All three rotation flags must be set; a body frozen on two axes still turns about the third.
    return hasAll(rb.constraints(), RigidbodyConstraints::FreezeRotation);
}

std::unique_ptr<btDefaultCollisionConfiguration> makeConfiguration() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooledManifolds;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooledAlgorithms;
    return std::make_unique<btDefaultCollisionConfiguration>(info);
}

// Bullet's damping is a fraction lost per second; ours is a decay rate: v(t) = v0 · exp(-drag · t).
btScalar dampingFromDrag(float drag) {
    // Bullet multiplies the velocity by (1 - damping)^dt, so 1 - exp(-drag) gives exp(-drag · dt)
    // for any step length. Drag 1 becomes 0.632, and half a second keeps 0.368^0.5 = 0.607 of the
    // speed, which is exp(-0.5).
    return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag);
}

// Gives 0 for a frozen axis and 1 for a free one, the form in which Bullet scales impulses per
// axis. With the y flag alone set the result is (1, 0, 1).
btVector3 axisFactors(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return btVector3(hasAll(set, x) ? 0.0f : 1.0f, hasAll(set, y) ? 0.0f : 1.0f,
                     hasAll(set, z) ? 0.0f : 1.0f);
}

// Leaves the scale out: a Bullet transform holds rotation and position, and the shapes have the
// world scale built into their sizes.
btTransform poseOf(const Transform& t) {
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Destruction is flagged on the entity it was asked for; its subtree goes with it.
bool beingDestroyed(const Entity& entity) {
    return entity.isDestroying();
}

bool isGone(const Collider& c) {
    return beingDestroyed(c.entity());
}

// Sizes are raised to at least 1e-4 so that a zero or negative field still gives a valid solid.
// Returns null for a mesh, which buildShape handles itself.
std::unique_ptr<btCollisionShape> makeConvex(const ColliderShape& geometry) {
    switch (geometry.kind) {
        case ColliderShape::Kind::Box:
            return std::make_unique<btBoxShape>(toBt(glm::max(geometry.halfExtents, Vec3(1e-4f))));
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(geometry.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(geometry.radius, 1e-4f);
            // Bullet measures a capsule's height between the centres of its caps. Height 2 with
            // radius 0.5 leaves a cylinder of 1; height 0.8 with the same radius leaves 0, which
            // is a sphere.
            const float cylinder = std::max(geometry.height - 2.0f * radius, 0.0f);
            if (geometry.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (geometry.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- ObjectInfo

ColliderRecord* ObjectInfo::recordAt(int index) const {
    // A collider with an object of its own answers for whatever index Bullet gives, so triangle
    // and part numbers of a mesh need no decoding.
    if (single) return single;
    if (!body || body->solids.empty()) return nullptr;
    // A direct body has one solid and no compound around it, so the index is no child number here
    // either.
    if (body->direct) return body->solids.front();
    // In a compound the index is the child number, which rebuildBody keeps equal to the position
    // in `solids`. The ray callback passes -1 when Bullet gives no shape info; that ends here as
    // null, which callers skip.
    if (index < 0 || index >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<std::size_t>(index)];
}

Collider* ObjectInfo::colliderAt(int index) const {
    const ColliderRecord* record = recordAt(index);
    return record ? record->collider : nullptr;
}

// Bullet asks this when two bounds begin to overlap, and a refused pair costs no contact work. The
// answer is not asked again while the pair lasts, so a change of layer or motion has to take the
// object out of the world and put it back.
bool Simulation::PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                     btBroadphaseProxy* proxy1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* a = static_cast<const ObjectInfo*>(o0->getUserPointer());
    const auto* b = static_cast<const ObjectInfo*>(o1->getUserPointer());
    if (!a || !b) return true;  // not ours (query objects)
    // Colliders of one body never meet each other, its triggers included. The null test matters:
    // static colliders have no owner, and two missing owners are not a common one.
    if (a->owner && a->owner == b->owner) return false;
    if (!simulation->layersCollide(a->layer, b->layer)) return false;
    const bool aMoves = a->motion != Motion::Static;
    const bool bMoves = b->motion != Motion::Static;
    if (!aMoves && !bMoves) return false;
    // A trigger pairs with whatever is left, so a kinematic trigger notices a static or kinematic
    // collider as well.
    if (a->trigger || b->trigger) return true;
    // Solid contacts need someone to push: a kinematic body against a static or another kinematic
    // one makes no pair and so no events.
    return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
}

// ---------------------------------------------------------------- construction

Simulation::Simulation(World& world)
    : world_(world),
      configuration_(makeConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())) {
    dynamics_->setGravity(toBt(gravity_));
    // The pair cache keeps a plain pointer to filter_, and filter_ reads the layer table through
    // `this`, so this object must stay at one address while dynamics_ lives.
    filter_.simulation = this;
    dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Only moving objects get fresh bounds each step; static ones sleep and are refreshed when moved.
    dynamics_->setForceUpdateAllAabbs(false);
    // Until setLayersCollide says otherwise, all layers collide with each other.
    collidesWith_.fill(kAllLayers);
}

Simulation::~Simulation() {
    // Components normally leave before the module goes; make sure Bullet holds nothing of ours.
    for (auto& c : colliders_) {
        unlinkObject(*c);
        // The records die with this object, so the components' pointers to them are cleared too.
        Access::record(*c->collider) = nullptr;
    }
    for (auto& b : bodies_) {
        unlinkBody(*b);
        Access::record(*b->rigidbody) = nullptr;
    }
}

void Simulation::setGravity(Vec3 gravity) {
    // Kept as well as handed to Bullet, because applyParams sets each body's own gravity from it.
    gravity_ = gravity;
    dynamics_->setGravity(toBt(gravity));  // bodies with gravity switched off keep their flag
}

int Simulation::objectCount() const {
    return dynamics_->getNumCollisionObjects();
}

// Looks at the row of `a` alone, which is enough because setLayersCollide writes both rows. Layers
// outside 0..31 have no row and count as colliding.
bool Simulation::layersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (collidesWith_[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
}

void Simulation::setLayersCollide(int a, int b, bool collide) {
    // An unchanged setting returns here too, which spares the relinking of each object on the two
    // layers.
    if (a < 0 || a >= 32 || b < 0 || b >= 32 || layersCollide(a, b) == collide) return;
    auto& rowA = collidesWith_[static_cast<std::size_t>(a)];
    auto& rowB = collidesWith_[static_cast<std::size_t>(b)];
    rowA = collide ? rowA | layerBit(b) : rowA & ~layerBit(b);
    // Both rows are written so that the question gives one answer in either order. When a equals b
    // the two references name the same row and the second write changes nothing.
    rowB = collide ? rowB | layerBit(a) : rowB & ~layerBit(a);
    // Pairs already made were judged by the old rule.
    for (auto& body : bodies_) {
        if (body->info.layer == a || body->info.layer == b) refilterPairs(body->info);
    }
    for (auto& collider : colliders_) {
        // A solid that is part of a body has no object of its own; the layer of the body's entity
        // stands for it and the loop above has dealt with it.
        if (collider->object && (collider->info.layer == a || collider->info.layer == b))
            refilterPairs(collider->info);
    }
}

// Leaving the world throws away Bullet's pairs for the object, and joining again makes it ask
// PairFilter afresh. An object that is not in the world needs nothing: it will be judged when it
// joins.
void Simulation::refilterPairs(ObjectInfo& info) {
    if (BodyRecord* body = info.body; body && body->inWorld) {
        unlinkBody(*body);
        linkBody(*body);
        // The body may have lost what it was resting on or gained something to hit; asleep, it
        // would not react.
        body->body->activate(true);
    } else if (ColliderRecord* single = info.single; single && single->object) {
        unlinkObject(*single);
        linkObject(*single);
    }
}

void Simulation::followLayer(ObjectInfo& info, const Entity& entity) {
    if (entity.layer() == info.layer) return;
    // Stored before the pairs are made again, since PairFilter reads the layer from `info`.
    info.layer = entity.layer();
    refilterPairs(info);
}

// ---------------------------------------------------------------- registration

void Simulation::addBody(Rigidbody& rigidbody) {
    // The body begins with the record's empty shape and outside the Bullet world. The next
    // syncTopology attaches its colliders, rebuilds the shape and links it.
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    // The null is the motion state: poses are instead copied by hand in syncPosesIn and
    // writePosesBack.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &record->empty);
    record->body = std::make_unique<btRigidBody>(info);
    record->body->setWorldTransform(poseOf(rigidbody.transform()));
    // Bullet compares this pose with the world pose to see how far a body has moved; left at the
    // origin it would suggest a jump.
    record->body->setInterpolationWorldTransform(record->body->getWorldTransform());
    record->body->setSleepingThresholds(kRestSpeed, kRestTurnSpeed);
    // This state survives later activate() calls, and letRestingBodiesSleep passes over it because
    // it looks for ACTIVE_TAG.
    if (!rigidbody.canSleep()) record->body->setActivationState(DISABLE_DEACTIVATION);
    record->body->setFlags(0);  // no gyroscopic terms: frozen rotation axes stay frozen
    record->info.body = record.get();
    record->info.owner = &rigidbody;
    record->info.layer = rigidbody.entity().layer();
    record->body->setUserPointer(&record->info);
    // syncPosesIn compares the transform with these two; a difference means that game code moved
    // the entity.
    record->lastPosition = rigidbody.transform().position();
    record->lastRotation = rigidbody.transform().rotation();
    Access::record(rigidbody) = record.get();
    // Must come before the velocities: it sets the linear and angular factors that they are
    // multiplied by.
    applyParams(*record);
    // Resumes the speeds that removeBody saved in the component, without any part along a frozen
    // axis.
    record->body->setLinearVelocity(toBt(Access::storedVelocity(rigidbody)) *
                                    record->body->getLinearFactor());
    record->body->setAngularVelocity(toBt(Access::storedAngularVelocity(rigidbody)) *
                                     record->body->getAngularFactor());
    bodies_.push_back(std::move(record));

    // Colliders below may now belong to this body.
    std::vector<Collider*> below;
    rigidbody.entity().getComponentsInChildren(below);
    for (Collider* c : below) {
        // This also takes in colliders that stand alone or belong to a body higher up; ownerFor
        // picks the nearest one again. A collider without a record is not registered here and is
        // left out.
        if (ColliderRecord* r = Access::record(*c)) r->needsAttach = true;
    }
    topologyDirty_ = true;
    // An entity already on its way out is dropped by the next syncTopology, before the body would
    // be linked.
    if (beingDestroyed(rigidbody.entity())) destroysPending_ = true;
}

// Saves the velocities for a later addBody, lets go of the colliders and frees the record. The
// released colliders are placed again by the next syncTopology, under a body higher up or on their
// own. Calling it for an unregistered body does nothing.
void Simulation::removeBody(Rigidbody& rigidbody) {
    BodyRecord* record = Access::record(rigidbody);
    if (!record) return;
    Access::storedVelocity(rigidbody) = toEf(record->body->getLinearVelocity());
    Access::storedAngularVelocity(rigidbody) = toEf(record->body->getAngularVelocity());
    for (auto* list : {&record->solids, &record->triggers}) {
        for (ColliderRecord* c : *list) {
            // Solids have no object, so this concerns the triggers. The object is merely taken out
            // of the world; detach drops it when the collider is placed again.
            if (c->object) unlinkObject(*c);
            c->owner = nullptr;
            c->childIndex = -1;
            c->needsAttach = true;
        }
        list->clear();
    }
    // Bullet holds a plain pointer to the body, so it has to leave the world before the record is
    // freed below.
    unlinkBody(*record);
    Access::record(rigidbody) = nullptr;
    const auto it =
        std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == record; });
    if (it != bodies_.end()) {
        // Moving the last record into the gap avoids shifting the rest, at the price of the list's
        // order. Loops that remove while they walk must therefore run from the back, as
        // dropDestroying does.
        std::swap(*it, bodies_.back());
        bodies_.pop_back();
    }
    topologyDirty_ = true;
}

void Simulation::addCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    // Ids count up rather than being taken over from removed colliders. They order the two sides
    // of a touching pair and form its key.
    record->id = nextColliderId_++;
    // Set for good, but it counts only while the collider has an object of its own; inside a body
    // Bullet's pointer leads to the body's info.
    record->info.single = record.get();
    Access::record(collider) = record.get();
    colliders_.push_back(std::move(record));
    topologyDirty_ = true;
    if (isGone(collider)) destroysPending_ = true;
}

// Queues the collider once, however many fields change between two steps. checkEdits compares the
// fields at the start of the next step and decides whether anything must be rebuilt.
void Simulation::colliderEdited(Collider& collider) {
    ColliderRecord* record = Access::record(collider);
    if (!record || record->editQueued) return;
    record->editQueued = true;
    edited_.push_back(record);
}

void Simulation::removeCollider(Collider& collider) {
    ColliderRecord* record = Access::record(collider);
    if (!record) return;
    // First of all, while the record is whole: this takes its object out of the world and its
    // entry out of the owner's lists.
    detach(*record);
    // touching_ holds plain Collider pointers. Dropping the pairs keeps them from outliving the
    // collider, and it also means that no end event follows for them.
    forgetPairsOf(record->id);
    // edited_ holds plain pointers to records, and this one is about to be freed.
    if (record->editQueued) std::erase(edited_, record);
    Access::record(collider) = nullptr;
    const auto it =
        std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == record; });
    if (it != colliders_.end()) {
        std::swap(*it, colliders_.back());
        colliders_.pop_back();
    }
}

// Undoes the key made in collectAndDeliverEvents: the smaller id sits in the upper 32 bits, the
// larger in the lower. The collider may be on either side, so both are compared.
void Simulation::forgetPairsOf(std::uint32_t colliderId) {
    std::erase_if(touching_, [&](const Pair& p) {
        const auto low = static_cast<std::uint32_t>(p.key >> 32);
        const auto high = static_cast<std::uint32_t>(p.key & 0xFFFFFFFFu);
        return low == colliderId || high == colliderId;
    });
}

// ---------------------------------------------------------------- placing colliders

BodyRecord* Simulation::ownerFor(const Collider& collider) const {
    // Walks from the collider's own entity up to the root, and the nearest registered rigidbody
    // wins. Null means that the collider stands alone.
    if (!Access::canMoveWithRigidbody(collider)) return nullptr;
    for (const Entity* e = &collider.entity(); e; e = e->parent()) {
        for (const auto& component : e->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get())) {
                // A rigidbody without a record takes no part in the simulation, so the search goes
                // on past it.
                if (BodyRecord* record = Access::record(*rb)) return record;
            }
        }
    }
    return nullptr;
}

// Makes the Bullet shape from the collider's fields at its present world scale. The geometry's
// centre is not part of the shape; standalonePose, offsetInBody and directOffset add it when the
// shape is placed.
void Simulation::buildShape(ColliderRecord& record) {
    Collider& c = *record.collider;
    // checkEdits compares the transform against this to find colliders whose scale has changed.
    record.builtScale = c.transform().lossyScale();
    record.geometry = c.shape(record.builtScale);
    record.shape.reset();  // before the pieces it may hold
    record.meshParts.clear();
    record.meshArray.reset();
    if (record.geometry.kind != ColliderShape::Kind::Mesh) {
        record.shape = makeConvex(record.geometry);
        return;
    }
    const auto& mesh = dynamic_cast<const MeshCollider&>(c);
    // Convex parts are preferred; false means that there are none or that they do not fit the
    // vertices, and the triangles are used instead.
    if (buildConvexParts(record, mesh)) return;
    // Mesh: copy the triangles with the scale baked in; drop bad indices.
    const std::vector<Vec3>& vertices = mesh.vertices();
    const std::vector<int>& indices = mesh.indices();
    record.meshVertices.clear();
    record.meshIndices.clear();
    // Vertices keep their positions in the list, so the indices need no translation.
    for (const Vec3& v : vertices) record.meshVertices.push_back(toBt(v * record.geometry.scale));
    const int count = static_cast<int>(vertices.size());
    bool dropped = false;
    // The bound leaves out an incomplete last triangle: with 7 indices the loop takes 0..2 and
    // 3..5 and stops at 6. The remainder test below then sees 7 % 3 = 1 and warns.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], d = indices[i + 2];
        if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) {
            dropped = true;
            continue;
        }
        record.meshIndices.insert(record.meshIndices.end(), {a, b, d});
    }
    if (dropped || indices.size() % 3 != 0) {
        log::warning("mesh collider: dropped triangles with indices out of range 0.." +
                         std::to_string(count - 1) + " or an incomplete last triangle",
                     &c.entity());
    }
    if (record.meshIndices.empty()) {
        // Nothing to collide with; an empty shape keeps the record uniform.
        record.shape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet reads both lists in place instead of copying them. They live in the record for that
    // reason and must not change or grow while the shape exists.
    record.meshArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(record.meshIndices.size() / 3), record.meshIndices.data(),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(record.meshVertices.size()),
        &record.meshVertices[0][0], static_cast<int>(sizeof(btVector3)));
    record.shape = std::make_unique<btBvhTriangleMeshShape>(record.meshArray.get(), true);
}

namespace {

// The centre and half extents of `corners` when they are the eight corners of a box along the axes.
bool axisAlignedBox(const btVector3* corners, int count, btVector3& centre, btVector3& halfExtents) {
    // Compares coordinates exactly, so a solid that is nearly a box is refused and becomes a hull,
    // not a box of slightly different size.
    if (count != 8) return false;
    btVector3 low = corners[0], high = corners[0];
    for (int i = 1; i < count; ++i) {
        low.setMin(corners[i]);
        high.setMax(corners[i]);
    }
    int seen = 0;  // one bit per corner of the box, by which side of each axis it is on
    for (int i = 0; i < count; ++i) {
        int corner = 0;
        for (int axis = 0; axis < 3; ++axis) {
            // Bit 0 stands for the high side of x, bit 1 of y, bit 2 of z. A corner at high x, low
            // y and high z is number 1 + 4 = 5.
            if (corners[i][axis] == high[axis])
                corner |= 1 << axis;
            else if (corners[i][axis] != low[axis])
                return false;
        }
        seen |= 1 << corner;
    }
    // Eight points could still repeat a corner, which leaves a bit unset. A flat set fails as
    // well: where low equals high each point takes the high side.
    if (seen != 0xff) return false;
    centre = (low + high) * 0.5f;
    halfExtents = (high - low) * 0.5f;
    return true;
}

}  // namespace

// Each entry of convexParts() is the number of corners of one part, taken from the vertices in
// order: parts {8, 6} use vertices 0..7 and 8..13. On success record.shape is a compound of them;
// on false the record has no shape yet and buildShape goes on with triangles.
bool Simulation::buildConvexParts(ColliderRecord& record, const MeshCollider& mesh) {
    const std::vector<int>& parts = mesh.convexParts();
    if (parts.empty()) return false;
    const std::vector<Vec3>& vertices = mesh.vertices();
    std::size_t total = 0;
    bool fits = true;
    for (int count : parts) {
        // Fewer than four corners cannot enclose a volume.
        fits = fits && count >= 4;
        // A negative count adds nothing, so it cannot wrap the unsigned total; the test above has
        // already refused it.
        total += static_cast<std::size_t>(std::max(count, 0));
    }
    // The counts must use up the vertices exactly. This check also keeps the loop below from
    // reading past their end.
    if (!fits || total != vertices.size()) {
        log::warning("mesh collider: convex parts of " + std::to_string(total) + " corners do not fit its " +
                         std::to_string(vertices.size()) +
                         " vertices (or one has fewer than four); colliding with its triangles",
                     &mesh.entity());
        return false;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
    std::size_t first = 0;
    std::vector<btVector3> corners;
    for (int count : parts) {
        corners.clear();
        for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
            corners.push_back(toBt(vertices[i] * record.geometry.scale));
        }
        first += static_cast<std::size_t>(count);
        // The corners are the surface: no margin, which would round the floor's top up. A box along the
        // axes is the same solid as the hull of its corners, and cheaper to collide with.
        btVector3 centre, halfExtents;
        if (axisAlignedBox(corners.data(), count, centre, halfExtents)) {
            auto box = std::make_unique<btBoxShape>(halfExtents);
            box->setMargin(0.0f);
            btTransform at = btTransform::getIdentity();
            // The box is built around its own middle, so it is moved there. The hull further down
            // keeps its corners in mesh coordinates and needs no offset.
            at.setOrigin(centre);
            compound->addChildShape(at, box.get());
            // A compound does not own its children: the record does, and buildShape drops the
            // compound before them.
            record.meshParts.push_back(std::move(box));
            continue;
        }
        auto hull = std::make_unique<btConvexHullShape>();
        hull->setMargin(0.0f);
        // The false puts off the bounds, which are worked out once after the last corner.
        for (const btVector3& corner : corners) hull->addPoint(corner, false);
        hull->recalcLocalAabb();
        compound->addChildShape(btTransform::getIdentity(), hull.get());
        record.meshParts.push_back(std::move(hull));
    }
    record.shape = std::move(compound);
    return true;
}

// A solid under a body becomes part of that body's shape and gets no object. The others, triggers
// and colliders without a body, get an object of their own. Expects a detached record, which
// syncTopology sees to.
void Simulation::attach(ColliderRecord& record) {
    record.needsAttach = false;
    Collider& c = *record.collider;
    // A shape that is still there is used again, as after a change of owner; reshapeIfChanged
    // clears it when the geometry differs.
    if (!record.shape) buildShape(record);
    record.trigger = c.isTrigger();
    BodyRecord* owner = ownerFor(c);
    if (owner && !record.trigger) {
        record.owner = owner;
        owner->solids.push_back(&record);
        // The body's shape is not touched yet: syncTopology rebuilds it once, after all its
        // colliders have been attached.
        owner->shapeDirty = true;
        return;
    }
    // The owner is recorded for a trigger too: it settles the trigger's motion and keeps it from
    // meeting its own body.
    record.owner = owner;
    if (owner) owner->triggers.push_back(&record);
    makeStandalone(record);
}

// Undoes attach and leaves the shape in the record. It may be called for a record that was never
// placed.
void Simulation::detach(ColliderRecord& record) {
    if (record.object) unlinkObject(record);
    record.object.reset();
    if (BodyRecord* owner = record.owner) {
        std::erase(owner->solids, &record);
        std::erase(owner->triggers, &record);
        // Judged by the stored flag, which says how the collider was placed, not by what the
        // component says now. The dirty flag has rebuildBody give the body a shape without this
        // collider before the next step.
        if (!record.trigger) owner->shapeDirty = true;
        topologyDirty_ = true;
    }
    record.owner = nullptr;
    record.childIndex = -1;
}

// Gives the collider a collision object and links it. An earlier object must already be out of the
// world, because the assignment below destroys it.
void Simulation::makeStandalone(ColliderRecord& record) {
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *record.object;
    o.setCollisionShape(record.shape.get());
    record.info.trigger = record.trigger;
    record.info.owner = record.owner ? record.owner->rigidbody : nullptr;
    const bool controller = dynamic_cast<const CharacterController*>(record.collider) != nullptr;
    if (controller) {
        record.info.motion = Motion::Kinematic;
    } else if (record.owner) {
        // A trigger under a dynamic body counts as dynamic for PairFilter, although Bullet is told
        // kinematic below: the transform moves it, not the solver.
        record.info.motion = record.owner->rigidbody->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
    } else {
        record.info.motion = Motion::Static;
    }
    int flags = record.info.motion == Motion::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                     : btCollisionObject::CF_KINEMATIC_OBJECT;
    // Contacts are still found and turned into events, but nothing is pushed.
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static objects sleep: Bullet then skips their bounds each step and never pairs them with a body
    // that sleeps too. Whatever moves stays awake.
    o.setActivationState(record.info.motion == Motion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    record.info.layer = record.collider->entity().layer();
    o.setUserPointer(&record.info);
    // Shape, flags, info, layer and pose all have to be in place before linkObject, since Bullet
    // works out bounds and pairs as the object joins.
    o.setWorldTransform(standalonePose(record));
    record.lastPosition = record.collider->transform().position();
    record.lastRotation = record.collider->transform().rotation();
    linkObject(record);
}

// The centre already contains the world scale, so rotation and position are all that is left to
// apply.
btTransform Simulation::standalonePose(const ColliderRecord& record) const {
    return poseOf(record.collider->transform()) *
           btTransform(btQuaternion::getIdentity(), toBt(record.geometry.center));
}

// Where the collider's shape sits in the body's frame. With an unrotated body at (10, 0, 0), a
// child at (10, 2, 0) and a centre of (0, 1, 0) the offset is (0, 3, 0).
btTransform Simulation::offsetInBody(const ColliderRecord& record, const BodyRecord& body) const {
    const btTransform centre(btQuaternion::getIdentity(), toBt(record.geometry.center));
    const Entity& own = record.collider->entity();
    // On the body's own entity the two poses cancel out; leaving them out also avoids their
    // rounding error.
    if (&own == &body.rigidbody->entity()) return centre;
    const btTransform bodyPose = poseOf(body.rigidbody->transform());
    return bodyPose.inverse() * poseOf(own.transform()) * centre;
}

void Simulation::linkObject(ColliderRecord& record) {
    if (!record.object) return;
    // All group bits are set, so Bullet's own masks hold nothing back; PairFilter and the query
    // callbacks decide instead.
    dynamics_->addCollisionObject(record.object.get(), btBroadphaseProxy::AllFilter,
                                  btBroadphaseProxy::AllFilter);
}

void Simulation::unlinkObject(ColliderRecord& record) {
    // An object without a broadphase handle is not in the world, so a second call does nothing.
    if (!record.object || !record.object->getBroadphaseHandle()) return;
    dynamics_->removeCollisionObject(record.object.get());
}

void Simulation::linkBody(BodyRecord& record) {
    if (record.inWorld) return;
    record.info.layer = record.rigidbody->entity().layer();  // Bullet pairs the body as it joins
    dynamics_->addRigidBody(record.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Comes after joining, because addRigidBody may give the body the world's gravity.
    if (!record.rigidbody->useGravity()) record.body->setGravity(btVector3(0, 0, 0));
    record.inWorld = true;
    // Bullet sorts a body as moving or not when it is added; applyParams compares this to see
    // whether it has to be added anew.
    record.kinematicInWorld = record.rigidbody->isKinematic();
}

// Ends the membership alone: the btRigidBody stays with the record, ready to be linked again.
void Simulation::unlinkBody(BodyRecord& record) {
    if (!record.inWorld) return;
    dynamics_->removeRigidBody(record.body.get());
    record.inWorld = false;
}

// Copies the component's settings to the Bullet body, whether or not it is in the world. It needs
// the body's current shape for the inertia, so rebuildBody calls it after setting the shape.
void Simulation::applyParams(BodyRecord& record) {
    record.paramsDirty = false;
    const Rigidbody& rb = *record.rigidbody;
    // A single offset shape is carried without a compound only while the body cannot turn.
    // rebuildBody calls back here, but has by then cleared directOffset, so this branch is not
    // taken twice.
    if (record.direct && record.directOffset != Vec3(0.0f) && !cannotTurn(rb)) {
        rebuildBody(
            record);  // it may turn now: the offset shape goes into a compound (rebuilding applies these)
        return;
    }
    btRigidBody& body = *record.body;
    const bool kinematic = rb.isKinematic();
    const bool relink = record.inWorld && record.kinematicInWorld != kinematic;
    // A switch between kinematic and dynamic has to happen outside the world, as Bullet and
    // PairFilter both judged the body by its old kind.
    if (relink) unlinkBody(record);

    record.info.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity() ? toBt(gravity_) : btVector3(0, 0, 0));
    body.setDamping(dampingFromDrag(rb.drag()), dampingFromDrag(rb.angularDrag()));
    const RigidbodyConstraints c = rb.constraints();
    body.setLinearFactor(axisFactors(c, RigidbodyConstraints::FreezePositionX,
                                     RigidbodyConstraints::FreezePositionY,
                                     RigidbodyConstraints::FreezePositionZ));
    body.setAngularFactor(axisFactors(c, RigidbodyConstraints::FreezeRotationX,
                                      RigidbodyConstraints::FreezeRotationY,
                                      RigidbodyConstraints::FreezeRotationZ));
    // The factors scale what impulses add, not the speed a body already has; a newly frozen axis
    // would otherwise keep drifting.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());

    btVector3 inertia(0, 0, 0);
    // Mass 0 makes the body immovable to the solver, which is what a kinematic body needs.
    const float mass = kinematic ? 0.0f : rb.mass();
    if (mass > 0.0f && record.solids.empty()) {
        // The same inertia about each axis: a mass of 2 gives 0.2.
        inertia = btVector3(1, 1, 1) * (0.1f * mass);  // no shape to go by
    } else if (mass > 0.0f) {
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    // The inertia used by the solver is in world axes, so it is worked out again from the new
    // local one and the body's rotation.
    body.updateInertiaTensor();

    // Triggers that follow the body move as it does.
    for (ColliderRecord* t : record.triggers) {
        if (t->info.motion == record.info.motion) continue;
        // The flags and activation state of a trigger's object follow from its motion, so the
        // object is made anew; the old one has to leave the world first.
        unlinkObject(*t);
        makeStandalone(*t);
    }
    // Linked last, when flags, mass and info.motion already describe the new kind.
    if (relink) linkBody(record);
    body.activate(true);  // a sleeping body notices its new settings
}

// Chooses one of three forms: the empty shape without solids, the collider's own shape when a
// single one can be carried directly, or a compound of all solids. The body is out of the world
// meanwhile, so contacts with the old shape are dropped.
void Simulation::rebuildBody(BodyRecord& record) {
    record.shapeDirty = false;
    unlinkBody(record);
    btRigidBody& body = *record.body;
    record.compound.reset();
    const auto& solids = record.solids;
    // The one solid has to be on the body's own entity, because a child could move against the
    // body and a shape used directly has no offset to update.
    record.direct = solids.size() == 1 && &solids[0]->collider->entity() == &record.rigidbody->entity() &&
                    (solids[0]->geometry.center == Vec3(0.0f) || cannotTurn(*record.rigidbody));
    record.directOffset = record.direct ? solids[0]->geometry.center : Vec3(0.0f);
    if (solids.empty()) {
        body.setCollisionShape(&record.empty);
    } else if (record.direct) {
        solids[0]->childIndex = 0;
        body.setCollisionShape(solids[0]->shape.get());
    } else {
        record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (std::size_t i = 0; i < solids.size(); ++i) {
            // Remembered so that syncPosesIn can tell when a child entity has moved against the
            // body.
            solids[i]->childOffset = offsetInBody(*solids[i], record);
            // recordAt relies on this number being the position in `solids`.
            solids[i]->childIndex = static_cast<int>(i);
            record.compound->addChildShape(solids[i]->childOffset, solids[i]->shape.get());
        }
        body.setCollisionShape(record.compound.get());
    }
    // The Bullet body stands where its shape's centre is.
    body.setWorldTransform(bodyPose(record, record.lastPosition, record.lastRotation));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // The body is unlinked here, so applyParams does not link it; that is left to the call below.
    applyParams(record);
    linkBody(record);
}

// Turns the entity's pose into that of the Bullet body. With a direct offset of (0, 1, 0) an
// unrotated entity at (5, 0, 0) has its body at (5, 1, 0); writePosesBack takes the offset off
// again.
btTransform Simulation::bodyPose(const BodyRecord& record, Vec3 position, Quat rotation) const {
    const btTransform entityPose(toBt(rotation), toBt(position));
    if (record.directOffset == Vec3(0.0f)) return entityPose;
    return entityPose * btTransform(btQuaternion::getIdentity(), toBt(record.directOffset));
}

// ---------------------------------------------------------------- per-step synchronisation

void Simulation::dropDestroying() {
    // Destruction takes effect at the end of the frame; from the request on, a collider takes no part.
    for (std::size_t i = colliders_.size(); i-- > 0;) {
        // Runs from the back because removal moves the last record into the gap: that record has
        // been looked at already.
        Collider& c = *colliders_[i]->collider;
        if (isGone(c)) removeCollider(c);
    }
    for (std::size_t i = bodies_.size(); i-- > 0;) {
        Rigidbody& rb = *bodies_[i]->rigidbody;
        if (beingDestroyed(rb.entity())) removeBody(rb);
    }
}

// Works out the shape's description again and, if it differs, takes the collider out and marks it;
// the syncTopology that follows in the step builds and places it.
void Simulation::reshapeIfChanged(ColliderRecord& record, Vec3 worldScale) {
    if (record.needsAttach) return;  // built from the fields when it is placed
    Collider& c = *record.collider;
    const bool triggerChanged = c.isTrigger() != record.trigger;
    const ColliderShape geometry = c.shape(worldScale);
    // Recorded even when the geometry turns out the same, so that the same scale is not examined
    // again.
    record.builtScale = worldScale;
    if (geometry == record.geometry && !triggerChanged) return;
    // Reshaped or switched between solid and trigger: place it afresh.
    detach(record);
    // With nothing but the trigger flag changed the shape stays and attach uses it again, which
    // spares a mesh its rebuild. Detaching comes first because the collider's object refers to the
    // shape.
    if (geometry != record.geometry) record.shape.reset();
    record.geometry = geometry;
    record.needsAttach = true;
    topologyDirty_ = true;
}

void Simulation::checkEdits() {
    std::vector<ColliderRecord*> edited = std::move(edited_);
    edited_.clear();
    for (ColliderRecord* record : edited) {
        record->editQueued = false;
        reshapeIfChanged(*record, record->collider->transform().lossyScale());
    }
    // The world scale is the one input of a shape that lives on the transform: looked at after the world
    // says that some scale may have changed.
    if (world_.scaleRevision() == scalesSeen_) return;
    // Past this point the cost is one scale comparison per collider, paid in steps where the
    // world's revision has moved.
    scalesSeen_ = world_.scaleRevision();
    for (auto& r : colliders_) {
        const Vec3 scale = r->collider->transform().lossyScale();
        if (scale != r->builtScale) reshapeIfChanged(*r, scale);
    }
}

// Brings Bullet's set of objects in line with the registered components; steps and queries call it
// first. The order matters: destroyed components go first, then colliders are placed, which marks
// bodies dirty, and then bodies are rebuilt and linked. With no flag raised it returns at once.
void Simulation::syncTopology() {
    if (destroysPending_) {
        destroysPending_ = false;
        dropDestroying();
    }
    if (!topologyDirty_) return;
    topologyDirty_ = false;
    for (auto& r : colliders_) {
        if (!r->needsAttach) continue;
        // Takes the collider out of its old body or object first, so that it cannot end up in two
        // places.
        detach(*r);
        attach(*r);
    }
    for (auto& b : bodies_) {
        if (b->shapeDirty) {
            // This applies the parameters as well, so paramsDirty needs no look of its own.
            rebuildBody(*b);
        } else if (b->paramsDirty) {
            applyParams(*b);
        }
        if (!b->inWorld) linkBody(*b);
    }
}

void Simulation::syncPosesIn() {
    for (auto& b : bodies_) {
        BodyRecord& record = *b;
        // syncTopology returns early when no collider or body has come, gone or changed place, so
        // altered settings alone are picked up here.
        if (record.paramsDirty) applyParams(record);
        const Transform& t = record.rigidbody->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        followLayer(record.info, record.rigidbody->entity());
        if (p != record.lastPosition || q != record.lastRotation) {
            // Moved by game code since the last write-back: teleport (a kinematic body moves there over the
            // step, so that it pushes what is in its way).
            record.body->setWorldTransform(bodyPose(record, p, q));
            // Otherwise Bullet would see the jump as movement during the step.
            if (!record.rigidbody->isKinematic())
                record.body->setInterpolationWorldTransform(record.body->getWorldTransform());
            record.body->activate(true);
            record.lastPosition = p;
            record.lastRotation = q;
        }
        // A direct or empty body has no solids on child entities, so there are no offsets to
        // follow.
        if (!record.compound) continue;
        bool changed = false;
        for (ColliderRecord* c : record.solids) {
            if (&c->collider->entity() == &record.rigidbody->entity()) continue;
            const btTransform offset = offsetInBody(*c, record);
            if (offset == c->childOffset) continue;
            c->childOffset = offset;
            // The false leaves the compound's bounds alone; they are worked out once below, after
            // the last child has moved.
            record.compound->updateChildTransform(c->childIndex, offset, false);
            changed = true;
        }
        if (changed) record.compound->recalculateLocalAabb();
    }
    for (auto& r : colliders_) {
        ColliderRecord& record = *r;
        // Solids inside a body have no object and were handled with their body above.
        if (!record.object) continue;
        const Transform& t = record.collider->transform();
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        followLayer(record.info, record.collider->entity());
        if (p == record.lastPosition && q == record.lastRotation) continue;
        // For a trigger under a body this picks up the pose that the previous step wrote to the
        // transforms.
        record.object->setWorldTransform(standalonePose(record));
        // A sleeping (static) object's bounds are not refreshed by the step.
        if (!record.object->isActive()) dynamics_->updateSingleAabb(record.object.get());
        record.lastPosition = p;
        record.lastRotation = q;
    }
}

void Simulation::writePosesBack() {
    for (auto& b : bodies_) {
        BodyRecord& record = *b;
        if (record.rigidbody->isKinematic() || !record.body->isActive()) continue;  // sleepers stay put
        const btTransform& pose = record.body->getWorldTransform();
        Transform& t = record.rigidbody->transform();
        // Undoes bodyPose: the offset is turned by the body's rotation and taken off, which leaves
        // the entity's origin.
        const btVector3 origin = pose.getOrigin() - pose.getBasis() * toBt(record.directOffset);
        t.setPositionAndRotation(toEf(origin), toEf(pose.getRotation()));
        // Read back from the transform rather than taken from Bullet, so that rounding on the way
        // through is not mistaken for a move by game code.
        record.lastPosition = t.position();
        record.lastRotation = t.rotation();
    }
}

void Simulation::step(float stepSeconds) {
    checkEdits();
    syncTopology();
    syncPosesIn();
    // Zero substeps makes Bullet advance by exactly stepSeconds in one go, without its own clock
    // or interpolation.
    dynamics_->stepSimulation(stepSeconds, 0, stepSeconds);
    letRestingBodiesSleep();
    writePosesBack();
    // Last, so that handlers find the transforms already at their new poses.
    collectAndDeliverEvents();
}

void Simulation::letRestingBodiesSleep() {
    // Bullet lets a body sleep after gDeactivationTime (2 s) at rest; ours rest sooner. A body that rests
    // long enough is handed to Bullet as ready, and Bullet puts its whole island to sleep.
    for (auto& b : bodies_) {
        btRigidBody& body = *b->body;
        if (body.getActivationState() != ACTIVE_TAG) continue;  // never sleeps, or deciding already
        // Bullet counts this time up while the body stays below the speeds set in addBody, and
        // starts over when it is faster. At 0.3 s it is raised to 2.3 s, past the 2 s that Bullet
        // waits for.
        if (body.getDeactivationTime() >= kRestSeconds)
            body.setDeactivationTime(gDeactivationTime + kRestSeconds);
    }
}

// ---------------------------------------------------------------- events

void Simulation::collectAndDeliverEvents() {
    // Gathers the pairs that touch now, compares them with those of the previous step and tells
    // both sides about each difference. A pair that goes on touching causes no event.
    std::vector<Pair>& now = scratchPairs_;
    now.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when the shapes themselves have
        // no contact.
        if (points == 0) continue;
        const auto* infoA = static_cast<const ObjectInfo*>(manifold->getBody0()->getUserPointer());
        const auto* infoB = static_cast<const ObjectInfo*>(manifold->getBody1()->getUserPointer());
        if (!infoA || !infoB) continue;
        // Between two single shapes one touching point settles the pair; compounds need every point.
        const bool singleShapes =
            !(infoA->body && infoA->body->compound) && !(infoB->body && infoB->body->compound);
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The distance is negative when the shapes overlap, so this lets through overlaps and
            // gaps of up to a centimetre.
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
            // Bullet may list the two objects in either order. Putting the smaller id first gives
            // a pair the same key in each step; the normal is turned round with it and so still
            // points from b towards a.
            if (ra->id > rb->id) {
                std::swap(a, b);
                std::swap(ra, rb);
                normalOnB = -normalOnB;
            }
            pair.a = a;
            pair.b = b;
            pair.normalOnB = normalOnB;
            // Ids 12 and 7 are stored as 7 in the upper half and 12 in the lower.
            pair.key = (static_cast<std::uint64_t>(ra->id) << 32) | rb->id;
            now.push_back(pair);
            if (singleShapes) break;
        }
    }
    const auto before = [](const Pair& x, const Pair& y) {
        // The trigger flag is part of the order, so a pair that changes from solid to trigger
        // counts as two: the old contact ends and a trigger begins.
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    };
    const auto same = [](const Pair& x, const Pair& y) { return x.key == y.key && x.trigger == y.trigger; };
    std::sort(now.begin(), now.end(), before);
    // Sorting has put duplicates side by side. Which contact point remains for a compound pair is
    // not fixed, as the order ignores points.
    now.erase(std::unique(now.begin(), now.end(), same), now.end());

    std::vector<Event>& events = scratchEvents_;
    events.clear();
    std::size_t i = 0, j = 0;
    // Walks two sorted lists side by side. With A, B, D touching before and B, C now, A ends, B is
    // passed over, C begins and D ends.
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && before(touching_[i], now[j]))) {
            // An end event carries the point and normal of the last step in which the two touched.
            events.push_back({false, touching_[i++]});
        } else if (i == touching_.size() || before(now[j], touching_[i])) {
            events.push_back({true, now[j++]});
        } else {
            ++i;
            ++j;
        }
    }
    // Done before any handler runs, so that a handler which removes a collider strikes its pairs
    // from the new list. The events hold copies and are not disturbed.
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
        // Each side is told about the other one, with a normal that points towards itself; hence
        // the minus for b.
        const Contact toA{&b->entity(), b.get(), e.pair.point, e.pair.normalOnB};
        const Contact toB{&a->entity(), a.get(), e.pair.point, -e.pair.normalOnB};
        // A trigger event passes on who was met, with zeros for point and normal.
        const Contact noPointA{toA.other, toA.otherCollider, Vec3(0.0f), Vec3(0.0f)};
        const Contact noPointB{toB.other, toB.otherCollider, Vec3(0.0f), Vec3(0.0f)};
        if (e.pair.trigger) {
            if (e.begin) {
                world_.dispatchTriggerBegin(a->entity(), noPointA);
                // The first handler may have removed or destroyed either collider, so both are
                // checked again before the second side is told.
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

// ---------------------------------------------------------------- queries

namespace {

// Whether a query may report `collider`.
bool passes(const Collider* collider, LayerMask mask, TriggerQuery triggers) {
    if (!collider) return false;
    if (triggers == TriggerQuery::Ignore && collider->isTrigger()) return false;
    if ((mask & layerBit(collider->entity().layer())) == 0) return false;
    // The flag is read directly, so a collider counts as gone from the moment its destruction is
    // asked for.
    return !isGone(*collider);
}

// Whether any collider of the object behind `proxy` may be reported: objects that cannot are skipped
// before Bullet computes their contact with the query shape (a floor mesh costs the most of all).
bool mayReport(const btBroadphaseProxy* proxy, LayerMask mask, TriggerQuery triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* info = object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
    // Objects without info are let through; addSingleResult in both callbacks drops them.
    if (!info) return true;
    if (info->single) return passes(info->single->collider, mask, triggers);
    if (!info->body) return true;
    // A body passes if one of its solids might; addSingleResult then tests the very collider that
    // was hit. A body without solids is skipped.
    return std::any_of(info->body->solids.begin(), info->body->solids.end(),
                       [&](const ColliderRecord* r) { return passes(r->collider, mask, triggers); });
}

// Collects the colliders that touch the query shape, each one once.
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
        // Bullet also reports points that are close but still apart; these have a positive
        // distance.
        if (point.getDistance() > 0.0f) return 0;
        // Bullet may put the probe on either side, and the child index has to come from the other
        // one.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = firstIsQuery ? index1 : index0;
        const auto* info = static_cast<const ObjectInfo*>(other->getUserPointer());
        if (!info) return 0;
        Collider* c = info->colliderAt(index);
        if (!passes(c, mask, triggers)) return 0;
        // One collider can give several contact points, and one per triangle in a mesh.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Keeps the nearest collider that passes the filter, together with its normal in world axes.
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
        // Returning the present fraction leaves the ray at its length, so a rejected hit does not
        // hide what lies behind it.
        if (!info) return m_closestHitFraction;
        // For a compound Bullet puts the child number in this field. A shape that gives no info
        // yields -1, which is good enough where recordAt ignores the index.
        const int index = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = info->colliderAt(index);
        if (!passes(c, mask, triggers)) return m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        // Shortens the ray to this hit, so that Bullet can pass over whatever is farther away.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
};

}  // namespace

std::vector<Collider*> Simulation::overlap(const btConvexShape& shape, const btTransform& pose,
                                           LayerMask mask, TriggerQuery triggers) {
    // Colliders added or removed since the last step are taken into account before Bullet is
    // asked.
    syncTopology();
    // The probe is not added to the world, so it makes no pairs and needs no removal.
    btCollisionObject probe;
    // setCollisionShape wants a pointer that is not const; the probe is gone when this call
    // returns.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCallback callback;
    callback.query = &probe;
    callback.mask = mask;
    callback.triggers = triggers;
    dynamics_->contactTest(&probe, callback);
    // A member of a local is copied unless it is moved explicitly.
    return std::move(callback.found);
}

std::optional<RayHit> Simulation::rayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                          TriggerQuery triggers) {
    constexpr float kLongestRay = 100000.0f;  // metres; keeps the end point finite
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f) || !std::isfinite(length)) return std::nullopt;
    syncTopology();
    const float reach = std::min(maxDistance, kLongestRay);
    // Made a unit vector so that distances come out in metres whatever length the caller passed.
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
    // The fraction is a share of `reach`: 0.2 on a ray of 50 m is a distance of 10 m.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toEf(callback.normal));
    return hit;
}

}  // namespace ef::physics_detail
