#include "platform/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/internal/NavMeshBuild.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace ef {

namespace navigation_detail {

struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The mesh, a query object over it, and the avoidance crowd of the agents standing on it.
struct Crowd {
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    int capacity = 0;        // agents the crowd can hold
    float maxRadius = 0.0f;  // largest agent radius the crowd was made for, metres
    int placed = 0;          // agents in the crowd
    // The last destination looked up and what was found there (polygon 0: nothing near): a wave told to
    // chase one point asks about it once, not once per agent.
    std::optional<Vec3> lastDestination;
    dtPolyRef lastPolygon = 0;
    Vec3 lastOnMesh{0.0f};
};

}  // namespace navigation_detail

namespace {

using navigation_detail::Crowd;

// Search nodes of the path queries.
constexpr int kQueryNodes = 2048;
// Crowds start with room for this many agents and double when full.
constexpr int kInitialCrowdCapacity = 64;
// The crowd's neighbour grid is sized for agents at least this wide, metres.
constexpr float kMinCrowdRadius = 1.0f;
// An entity that moves farther than this in one frame (a teleport) is placed on the mesh afresh, metres.
constexpr float kTeleportDistance = 1.0f;

const float* raw(const Vec3& v) {
    return &v.x;
}
Vec3 toVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

float distanceAcross(Vec3 a, Vec3 b) {
    return math::hypot(a.x - b.x, a.z - b.z);
}

Vec3 feetOf(const NavAgent& agent) {
    return agent.transform().position() - Vec3(0.0f, agent.baseOffset(), 0.0f);
}

// Whether `feet` stand on the mesh point `onMesh`, for an agent of `radius`.
bool stands(Vec3 feet, Vec3 onMesh, float radius) {
    return distanceAcross(feet, onMesh) <= radius + 1e-3f &&
           std::abs(feet.y - onMesh.y) <= NavAgent::kMaxHeightFromMesh;
}

struct MeshPoint {
    dtPolyRef polygon = 0;
    Vec3 position{0.0f};
};

std::optional<MeshPoint> findNearest(const Crowd& c, Vec3 position, Vec3 halfExtents) {
    MeshPoint found;
    float nearest[3];
    if (dtStatusFailed(
            c.query->findNearestPoly(raw(position), raw(halfExtents), &c.filter, &found.polygon, nearest)) ||
        found.polygon == 0) {
        return std::nullopt;
    }
    found.position = toVec3(nearest);
    return found;
}

// The same, but only a point inside the box: the polygon that the box finds may reach far beyond it.
std::optional<MeshPoint> findWithin(const Crowd& c, Vec3 position, Vec3 halfExtents) {
    std::optional<MeshPoint> point = findNearest(c, position, halfExtents);
    if (!point) return std::nullopt;
    const Vec3 offset = glm::abs(point->position - position);
    if (offset.x > halfExtents.x || offset.y > halfExtents.y || offset.z > halfExtents.z) return std::nullopt;
    return point;
}

// Where the agent's feet stand on the mesh, if they do.
std::optional<MeshPoint> footing(const Crowd& c, const NavAgent& agent) {
    const Vec3 feet = feetOf(agent);
    const Vec3 reach(agent.radius() + 0.05f, NavAgent::kMaxHeightFromMesh + 0.05f, agent.radius() + 0.05f);
    std::optional<MeshPoint> point = findNearest(c, feet, reach);
    if (!point || !stands(feet, point->position, agent.radius())) return std::nullopt;
    return point;
}

dtCrowdAgentParams crowdParameters(const NavAgent& agent) {
    dtCrowdAgentParams p{};
    // Fields loaded from scene files have not passed the setters' limits.
    p.radius = std::max(0.01f, agent.radius());
    p.height = std::max(0.01f, agent.height());
    p.maxAcceleration = std::max(0.0f, agent.acceleration());
    p.maxSpeed = std::max(0.0f, agent.speed());
    p.collisionQueryRange = p.radius * 8.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Velocity sampling of the avoidance: adaptive, five directions on two rings, one refinement (the cost of
// avoidance grows with the samples; this keeps a wave of 60 within a few microseconds each).
dtObstacleAvoidanceParams avoidanceParameters() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    return p;
}

// Turns `current` about world up towards `travel` by at most `maxDegrees`.
Quat turnTowards(Quat current, Vec3 travel, float maxDegrees) {
    const Quat target = lookRotation(Vec3(travel.x, 0.0f, travel.z), kWorldUp, current);
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(current, target)));
    const float degrees = glm::degrees(2.0f * math::acos(cosHalf));
    if (degrees <= maxDegrees || degrees <= 1e-4f) return target;
    return slerpClamped(current, target, maxDegrees / degrees);
}

}  // namespace

NavigationSystem::NavigationSystem(World& world)
    : Module(world),
      geometrySource_([&world](const Entity& root, std::vector<Vec3>& vertices, std::vector<int>& indices) {
          world.module<PhysicsWorld>().collectStaticTriangles(root, vertices, indices);
      }) {}

NavigationSystem::~NavigationSystem() = default;

bool NavigationSystem::hasNavMesh() const {
    return crowd_ != nullptr;
}

bool NavigationSystem::build(const Entity* root, const NavMeshSettings& settings, const Entity* logContext) {
    const std::string where =
        root ? fmt::format("the geometry under '{}'", root->name()) : "the scene's geometry";
    if (!geometrySource_) {
        clear();
        log::error(fmt::format("Navigation mesh not built from {}: no geometry source is set", where),
                   logContext);
        return false;
    }
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    if (root) {
        geometrySource_(*root, vertices, indices);
    } else {
        for (const auto& top : world().roots()) geometrySource_(*top, vertices, indices);
    }
    return buildFromTriangles(vertices, indices, settings, logContext);
}

bool NavigationSystem::buildFromTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                          const NavMeshSettings& settings, const Entity* logContext) {
    clear();
    Result<navigation_detail::BuiltNavMesh> built =
        navigation_detail::buildNavMesh(vertices, indices, settings);
    if (!built) {
        log::error("Navigation mesh not built: " + built.error().message, logContext);
        return false;
    }
    auto next = std::make_unique<Crowd>();
    next->mesh = std::move(built.value().mesh);
    next->query.reset(dtAllocNavMeshQuery());
    if (!next->query || dtStatusFailed(next->query->init(next->mesh.get(), kQueryNodes))) {
        log::error("Navigation mesh not built: out of memory for its queries", logContext);
        return false;
    }
    crowd_ = std::move(next);
    polygonCount_ = built.value().polygonCount;
    float maxRadius = kMinCrowdRadius;
    for (const Ref<NavAgent>& ref : agents_) {
        if (const NavAgent* agent = ref.get()) maxRadius = std::max(maxRadius, agent->radius());
    }
    rebuildCrowd(std::max(kInitialCrowdCapacity, static_cast<int>(agents_.size())), maxRadius);
    return true;
}

void NavigationSystem::clear() {
    dropAgentsFromCrowd();
    crowd_.reset();
    polygonCount_ = 0;
}

std::optional<Vec3> NavigationSystem::nearestPoint(Vec3 position, Vec3 halfExtents) const {
    if (!crowd_) return std::nullopt;
    const std::optional<MeshPoint> point = findWithin(*crowd_, position, halfExtents);
    if (!point) return std::nullopt;
    return point->position;
}

void NavigationSystem::rebuildCrowd(int capacity, float maxRadius) {
    dropAgentsFromCrowd();
    Crowd& c = *crowd_;
    c.crowd.reset(dtAllocCrowd());
    if (!c.crowd || !c.crowd->init(capacity, maxRadius, c.mesh.get())) {
        log::error(fmt::format("Navigation crowd of {} agents could not be made; agents stay off the mesh",
                               capacity));
        c.crowd.reset();
        c.capacity = 0;
        return;
    }
    const dtObstacleAvoidanceParams avoidance = avoidanceParameters();
    c.crowd->setObstacleAvoidanceParams(0, &avoidance);
    c.capacity = capacity;
    c.maxRadius = maxRadius;
    for (const Ref<NavAgent>& ref : agents_) {
        if (NavAgent* agent = ref.get()) place(*agent);
    }
}

void NavigationSystem::dropAgentsFromCrowd() {
    for (const Ref<NavAgent>& ref : agents_) {
        if (NavAgent* agent = ref.get()) {
            agent->crowdIndex_ = -1;
            agent->onNavMesh_ = false;
            agent->velocity_ = Vec3(0.0f);
        }
    }
    if (crowd_) crowd_->placed = 0;
}

void NavigationSystem::attach(NavAgent& agent) {
    agents_.emplace_back(agent);
    place(agent);
}

void NavigationSystem::detach(NavAgent& agent) {
    leaveCrowd(agent);
    std::erase_if(agents_, [&agent](const Ref<NavAgent>& ref) { return ref.get() == &agent || !ref; });
}

void NavigationSystem::place(NavAgent& agent) {
    agent.onNavMesh_ = false;
    agent.velocity_ = Vec3(0.0f);
    if (!crowd_ || !crowd_->crowd || agent.crowdIndex_ >= 0) {
        agent.onNavMesh_ = agent.crowdIndex_ >= 0;
        return;
    }
    const std::optional<MeshPoint> point = footing(*crowd_, agent);
    if (!point) return;
    if (crowd_->placed >= crowd_->capacity || agent.radius() > crowd_->maxRadius) {
        const int capacity = std::max(crowd_->capacity * 2, static_cast<int>(agents_.size()));
        rebuildCrowd(capacity, std::max(crowd_->maxRadius, agent.radius()));
        if (agent.crowdIndex_ >= 0 || !crowd_->crowd) return;  // the rebuild placed it already, or failed
    }
    const dtCrowdAgentParams params = crowdParameters(agent);
    const int index = crowd_->crowd->addAgent(raw(point->position), &params);
    if (index < 0) return;
    ++crowd_->placed;
    agent.crowdIndex_ = index;
    agent.onNavMesh_ = true;
    agent.parametersChanged_ = false;
    agent.destinationChanged_ = agent.destination_.has_value();
    agent.destinationLocated_ = false;  // polygons of an earlier mesh or crowd mean nothing now
}

void NavigationSystem::leaveCrowd(NavAgent& agent) {
    if (agent.crowdIndex_ >= 0 && crowd_ && crowd_->crowd) {
        crowd_->crowd->removeAgent(agent.crowdIndex_);
        --crowd_->placed;
    }
    agent.crowdIndex_ = -1;
    agent.onNavMesh_ = false;
    agent.velocity_ = Vec3(0.0f);
}

bool NavigationSystem::follow(NavAgent& agent) {
    dtCrowdAgent* crowdAgent = crowd_->crowd->getEditableAgent(agent.crowdIndex_);
    const Vec3 feet = feetOf(agent);
    const Vec3 onMesh = toVec3(crowdAgent->npos);
    if (glm::distance(feet, onMesh) > kTeleportDistance) {
        leaveCrowd(agent);
        place(agent);
        return agent.onNavMesh_;
    }
    // Slide the agent's place over the surface to where the entity now is; it stops at edges and walls. An
    // entity still where the crowd put it (nothing else moves it) needs no slide.
    if (feet == onMesh) return true;
    crowdAgent->corridor.movePosition(raw(feet), crowd_->query.get(), &crowd_->filter);
    dtVcopy(crowdAgent->npos, crowdAgent->corridor.getPos());
    if (!stands(feet, toVec3(crowdAgent->npos), agent.radius())) {
        leaveCrowd(agent);
        return false;
    }
    return true;
}

void NavigationSystem::handOver(NavAgent& agent) {
    dtCrowd& crowd = *crowd_->crowd;
    if (agent.parametersChanged_) {
        const dtCrowdAgentParams params = crowdParameters(agent);
        crowd.updateAgentParameters(agent.crowdIndex_, &params);
        agent.parametersChanged_ = false;
    }
    const dtCrowdAgent* crowdAgent = crowd.getAgent(agent.crowdIndex_);
    if (!agent.destination_) {
        if (agent.destinationChanged_) crowd.resetMoveTarget(agent.crowdIndex_);
        agent.destinationChanged_ = false;
        return;
    }
    // With a stopping distance the agent lets go early enough to brake to a halt at it.
    float stopAt = agent.stoppingDistance();
    if (stopAt > 0.0f && agent.acceleration() > 0.0f) {
        stopAt += dtVlenSqr(crowdAgent->vel) / (2.0f * agent.acceleration());
    }
    const bool arrived = distanceAcross(toVec3(crowdAgent->npos), *agent.destination_) <= stopAt;
    if (arrived) {
        if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_NONE) crowd.resetMoveTarget(agent.crowdIndex_);
        agent.destinationChanged_ = false;
        return;
    }
    if (!agent.destinationChanged_ && crowdAgent->targetState != DT_CROWDAGENT_TARGET_NONE) return;
    agent.destinationChanged_ = false;
    if (slideTarget(agent)) return;
    if (locateDestination(agent)) {
        crowd.requestMoveTarget(agent.crowdIndex_, static_cast<dtPolyRef>(agent.destinationPolygon_),
                                raw(agent.destinationOnMesh_));
    } else {
        crowd.resetMoveTarget(agent.crowdIndex_);
    }
}

bool NavigationSystem::slideTarget(NavAgent& agent) {
    dtCrowdAgent& crowdAgent = *crowd_->crowd->getEditableAgent(agent.crowdIndex_);
    if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID || !locateDestination(agent)) return false;
    const auto polygon = static_cast<dtPolyRef>(agent.destinationPolygon_);
    if (polygon != crowdAgent.targetRef || crowdAgent.corridor.getLastPoly() != polygon) return false;
    // Within one convex polygon the way there is the way it already has; only its end point moves.
    if (!crowdAgent.corridor.moveTargetPosition(raw(agent.destinationOnMesh_), crowd_->query.get(),
                                                &crowd_->filter) ||
        crowdAgent.corridor.getLastPoly() != polygon) {
        return false;
    }
    dtVcopy(crowdAgent.targetPos, crowdAgent.corridor.getTarget());
    return true;
}

bool NavigationSystem::locateDestination(NavAgent& agent) {
    if (!agent.destination_ || !crowd_) return false;
    if (!agent.destinationLocated_) {
        agent.destinationLocated_ = true;
        Crowd& c = *crowd_;
        if (c.lastDestination != agent.destination_) {
            const std::optional<MeshPoint> point = findWithin(c, *agent.destination_, kDestinationReach);
            c.lastDestination = agent.destination_;
            c.lastPolygon = point ? point->polygon : 0;
            c.lastOnMesh = point ? point->position : Vec3(0.0f);
        }
        agent.destinationPolygon_ = c.lastPolygon;
        agent.destinationOnMesh_ = c.lastOnMesh;
    }
    return agent.destinationPolygon_ != 0;
}

void NavigationSystem::applyMovement(NavAgent& agent, float frameSeconds) {
    const dtCrowdAgent* crowdAgent = crowd_->crowd->getAgent(agent.crowdIndex_);
    agent.velocity_ = toVec3(crowdAgent->vel);
    Transform& transform = agent.transform();
    Rigidbody* body = agent.entity().getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled() && !body->isKinematic()) {
        // Steer the body's horizontal velocity towards the agent's, no faster than the agent accelerates, so
        // that a shove carries it off for a while; gravity keeps its vertical speed.
        const Vec3 current = body->velocity();
        Vec3 change(agent.velocity_.x - current.x, 0.0f, agent.velocity_.z - current.z);
        const float most = agent.acceleration() * frameSeconds;
        if (const float length = glm::length(change); length > most) change *= most / length;
        body->setVelocity(current + change);
    } else {
        transform.setPosition(toVec3(crowdAgent->npos) + Vec3(0.0f, agent.baseOffset(), 0.0f));
    }
    const Vec3 travel = agent.velocity_;
    if (agent.updateRotation() && travel.x * travel.x + travel.z * travel.z > 1e-4f) {
        transform.setRotation(turnTowards(transform.rotation(), travel, agent.angularSpeed() * frameSeconds));
    }
}

void NavigationSystem::onNavigation(float frameSeconds) {
    if (!crowd_ || !crowd_->crowd || agents_.empty()) return;
    for (const Ref<NavAgent>& ref : agents_) {
        NavAgent* agent = ref.get();
        if (!agent) continue;
        if (agent->crowdIndex_ < 0) {
            place(*agent);
            if (agent->crowdIndex_ < 0) continue;
        } else if (!follow(*agent)) {
            continue;
        }
        handOver(*agent);
    }
    crowd_->crowd->update(frameSeconds, nullptr);
    for (const Ref<NavAgent>& ref : agents_) {
        if (NavAgent* agent = ref.get(); agent && agent->crowdIndex_ >= 0)
            applyMovement(*agent, frameSeconds);
    }
}

}  // namespace ef
