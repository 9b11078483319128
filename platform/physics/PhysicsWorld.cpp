/*
 * Forwards gravity, stepping, layer pairs and queries to a Simulation it owns, building Bullet
 * shapes for the overlap queries on the way. Two jobs stay here: debug lines gather in a list
 * until the frame ends, and static box and mesh colliders are turned into world-space triangles.
 * That export takes sizes, vertices and current transforms from the components, whereas queries
 * see the poses of the last physics step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Simulation.h"

namespace ef {

using physics_detail::toBt;

PhysicsWorld::PhysicsWorld(World& world)
    : Module(world), simulation_(std::make_unique<physics_detail::Simulation>(world)) {}

// Defined here because the header only forward-declares Simulation, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const {
    return simulation_->gravity();
}

void PhysicsWorld::setGravity(Vec3 metresPerSecondSquared) {
    simulation_->setGravity(metresPerSecondSquared);
}

void PhysicsWorld::onPhysicsStep(float stepSeconds) {
    simulation_->step(stepSeconds);
}

// The entity is not passed on: the simulation learns only that some destruction was requested.
void PhysicsWorld::onDestroyRequested(Entity&) {
    simulation_->destroyRequested();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return simulation_->layersCollide(a, b);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    simulation_->setLayersCollide(a, b, collide);
}

std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 centre, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                                TriggerQuery triggers) {
    // Negative half extents count by their size and flat ones get a minimum thickness, so (-2, 0,
    // 1) becomes (2, 0.0001, 1).
    const btBoxShape box(toBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    return simulation_->overlap(box, btTransform(toBt(glm::normalize(rotation)), toBt(centre)), mask,
                                triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, LayerMask mask,
                                                   TriggerQuery triggers) {
    const btSphereShape sphere(std::max(std::abs(radius), 1e-4f));
    return simulation_->overlap(sphere, btTransform(btQuaternion::getIdentity(), toBt(centre)), mask,
                                triggers);
}

std::optional<RayHit> PhysicsWorld::rayCast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                            TriggerQuery triggers) {
    return simulation_->rayCast(origin, direction, maxDistance, mask, triggers);
}

namespace {

// The 12 triangles of a box, as corner numbers (bit 0: +x, bit 1: +y, bit 2: +z), wound outwards.
constexpr std::array<int, 36> kBoxTriangles{
    0, 2, 3, 0, 3, 1,  // -z
    4, 5, 7, 4, 7, 6,  // +z
    0, 4, 6, 0, 6, 2,  // -x
    1, 3, 7, 1, 7, 5,  // +x
    0, 1, 5, 0, 5, 4,  // -y
    2, 6, 7, 2, 7, 3,  // +y
};

// A kinematic body does not count as dynamic, so colliders on moving kinematic platforms are still
// exported, at the pose they have at the time of the call.
bool movesWithDynamicBody(const Collider& c) {
    const Rigidbody* rb = c.attachedRigidbody();
    return rb && !rb->isKinematic();
}

}  // namespace

void PhysicsWorld::collectStaticTriangles(const Entity& root, std::vector<Vec3>& vertices,
                                          std::vector<int>& indices) const {
    std::vector<Collider*> colliders;
    root.getComponentsInChildren(colliders);
    for (const Collider* c : colliders) {
        if (!c->enabled() || c->isTrigger() || !c->isWalkable() || movesWithDynamicBody(*c)) continue;
        const Mat4 toWorld = c->transform().localToWorldMatrix();
        // Taken before this collider's vertices are appended, because its indices count from its
        // own first vertex. With 8 vertices already in the list, corner 3 is written as 11; this
        // also lets callers pass lists that are not empty.
        const int base = static_cast<int>(vertices.size());
        if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
            const Vec3 half = box->size() * 0.5f;
            for (int corner = 0; corner < 8; ++corner) {
                // The bits of the corner number pick the sides, matching kBoxTriangles: corner 5
                // is binary 101, which gives +x, -y, +z. The two must change together.
                const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                (corner & 4) ? 1.0f : -1.0f);
                vertices.emplace_back(toWorld * Vec4(box->center() + sign * half, 1.0f));
            }
            for (int corner : kBoxTriangles) indices.push_back(base + corner);
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
            const int count = static_cast<int>(mesh->vertices().size());
            for (const Vec3& v : mesh->vertices()) vertices.emplace_back(toWorld * Vec4(v, 1.0f));
            const auto& tri = mesh->indices();
            // Adding to i rather than subtracting from the unsigned size keeps an empty list from
            // wrapping round. One or two leftover indices are ignored: 7 indices give two
            // triangles.
            for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
                // Checked on the mesh's own numbering, before base is added; afterwards a bad
                // index could point into another collider's vertices. The vertices of a dropped
                // triangle stay in the list, so the other indices remain right.
                if (std::min({tri[i], tri[i + 1], tri[i + 2]}) < 0 ||
                    std::max({tri[i], tri[i + 1], tri[i + 2]}) >= count) {
                    continue;  // the same triangles the simulation drops
                }
                indices.insert(indices.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
            }
        }
    }
}

void PhysicsWorld::drawLine(Vec3 from, Vec3 to, Vec4 colour) {
    debugLines_.push_back(DebugLine{from, to, colour});
}

int PhysicsWorld::simulatedObjectCount() const {
    return simulation_->objectCount();
}

}  // namespace ef
