// Navigation through our layer, each beside the same work done directly with Recast and DetourCrowd:
//  - NavMeshBuildOursAgainstRaw: the navigation mesh of a 40 m × 40 m arena with a few obstacles, built by
//    NavigationSystem and by the plain Recast pipeline with the same settings and the same (upward) faces,
//    alternating in one loop.
//    Counters ms_ours, ms_raw, ratio (target: ms_ours at most 6).
//  - CrowdOursAgainstRaw: one navigation update of 60 agents chasing a moving point, as a wave of enemies
//    chases the player, through NavAgent/NavigationSystem and through a dtCrowd over a mesh of the same
//    settings told the same destinations by a client that does the work ours does: the destination looked
//    up once per frame, an agent whose way already ends on its polygon only has the end point moved, the
//    others a new request, and every agent's position and velocity read back. Counters
//    us_per_agent_ours, us_per_agent_raw, ratio (target: at most 1.03).
//  - CrowdOursAgainstNaiveRaw: the same against the plain client that looks the destination up for every
//    agent and asks each for a new path every frame (which makes the crowd plan them all again).

#include <benchmark/benchmark.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using WallClock = std::chrono::steady_clock;

constexpr int kAgents = 60;
constexpr float kReach[3] = {2.0f, 4.0f,
                             2.0f};     // metres round a destination, NavigationSystem::kDestinationReach
constexpr float kFrame = 1.0f / 60.0f;  // seconds

// Triangles as three indices each into a shared vertex list, the form that both builders take.
struct Soup {
    std::vector<ef::Vec3> vertices;
    std::vector<int> indices;

    // An axis-aligned box, outward facing.
    void box(ef::Vec3 centre, ef::Vec3 size) {
        // Corner numbers are bit patterns: bit 0 picks the +x side, bit 1 +y, bit 2 +z, so corner
        // 5 is (+x, -y, +z). The faces run -z, +z, -x, +x, -y, +y, two triangles each. The winding
        // matters: Recast takes a triangle as walkable by its upward normal, so a flipped top face
        // would give no floor.
        static constexpr std::array<int, 36> kFaces{
            0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
            1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3,
        };
        // Taken before the corners are added, so the indices point at this box's own vertices: in
        // the second box base is 8 and corner 7 becomes 15.
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            const ef::Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                (corner & 4) ? 0.5f : -0.5f);
            vertices.push_back(centre + sign * size);
        }
        for (int corner : kFaces) indices.push_back(base + corner);
    }
};

// A 40 m floor (top at y = 0), four crates, a long wall and a low step.
Soup arena() {
    Soup soup;
    soup.box({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    // Each crate's centre is at half its height, so it stands on the floor, from y = 0 to 1.5.
    for (const ef::Vec3 at : {ef::Vec3(-11, 0.75f, -11), ef::Vec3(11, 0.75f, -11), ef::Vec3(-11, 0.75f, 11),
                              ef::Vec3(11, 0.75f, 11)}) {
        soup.box(at, {2.0f, 1.5f, 2.0f});
    }
    // The chased point's circle crosses this wall and the step below, so the target is at times
    // inside an obstacle and has to be moved to a nearby polygon.
    soup.box({0.0f, 1.0f, 5.0f}, {12.0f, 2.0f, 0.5f});
    soup.box({0.0f, 0.15f, -5.0f}, {4.0f, 0.3f, 3.0f});
    return soup;
}

// The chased point: a circle of 6 m at about 4 m/s.
ef::Vec3 chased(float time) {
    // The speed is radius times angular rate, 6 × 0.7 = 4.2 m/s, and one round takes about 9 s.
    return {6.0f * std::cos(time * 0.7f), 0.0f, 6.0f * std::sin(time * 0.7f)};
}

// Agent i of a ring around the middle.
ef::Vec3 ringPlace(int i) {
    // With 60 agents the step is 6 degrees, about 1.9 m along the ring. At 18 m the ring lies
    // outside the crates, whose far corners are about 17 m out, and inside the floor's edge at 20
    // m.
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(kAgents);
    return {18.0f * std::cos(angle), 0.0f, 18.0f * std::sin(angle)};
}

// The triangles of `soup` that do not look down. Our layer leaves out downward faces with nothing beneath
// them (in this arena: every one, the floor's underside among them), so the direct pipeline is handed the
// same geometry.
Soup upwardFaces(const Soup& soup) {
    Soup kept;
    kept.vertices = soup.vertices;
    for (std::size_t t = 0; t + 2 < soup.indices.size(); t += 3) {
        const ef::Vec3& a = soup.vertices[static_cast<std::size_t>(soup.indices[t])];
        const ef::Vec3& b = soup.vertices[static_cast<std::size_t>(soup.indices[t + 1])];
        const ef::Vec3& c = soup.vertices[static_cast<std::size_t>(soup.indices[t + 2])];
        if (glm::cross(b - a, c - a).y < 0.0f) continue;
        kept.indices.insert(kept.indices.end(), soup.indices.begin() + static_cast<std::ptrdiff_t>(t),
                            soup.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    return kept;
}

// ---------------------------------------------------------------- Recast and Detour directly

template <class T, void (*Free)(T*)>
struct Owned {
    // Freed when the owner goes out of scope, so each early return in buildRaw releases what was
    // made up to then. Copying is deleted because two owners would free the same pointer twice.
    T* p;
    explicit Owned(T* raw) : p(raw) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

// The textbook single-tile pipeline with the settings of ef::NavMeshSettings{}; null if a step failed.
dtNavMesh* buildRaw(const Soup& soup) {
    const ef::NavMeshSettings s;
    // Reads the vertices as one run of floats, which holds only while ef::Vec3 is exactly three
    // packed floats.
    const auto* verts = reinterpret_cast<const float*>(soup.vertices.data());
    const int nverts = static_cast<int>(soup.vertices.size());
    const int ntris = static_cast<int>(soup.indices.size() / 3);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.walkableSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so the
    // grid never credits the agent with more room or reach than it has: a radius of 0.5 m on 0.2 m
    // cells would become 3 cells, not 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.climb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: regions under 64 cells that stand alone are dropped, and those
    // under 400 are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // Unlike the cell counts above, the two detail values are in world units.
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Zero is Recast's unwalkable area; the marking call only changes triangles that are flat
    // enough, so the rest rely on this start value.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, soup.indices.data(), ntris,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, soup.indices.data(), areas.data(), ntris, *solid.p,
                              cfg.walkableClimb)) {
        return nullptr;
    }
    // The filters change which spans count as walkable, so they must run before the compact
    // heightfield, which takes in walkable spans only.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *compact.p))
        return nullptr;
    // Shrinks the walkable area by the agent's radius, so that a path for its centre keeps its
    // body clear of walls. It must precede the regions, which divide up what is left.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact.p)) return nullptr;
    // Monotone partitioning needs no distance field, so that step of the watershed method is
    // absent here.
    if (!rcBuildRegionsMonotone(&ctx, *compact.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *compact.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p))
        return nullptr;
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *polys.p)) return nullptr;
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *polys.p, *compact.p, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail.p)) {
        return nullptr;
    }
    // The default dtQueryFilter passes only polygons with at least one flag set; left at zero,
    // none of them would be found by a query.
    for (int i = 0; i < polys.p->npolys; ++i) polys.p->flags[i] = 1;

    dtNavMeshCreateParams params{};
    params.verts = polys.p->verts;
    params.vertCount = polys.p->nverts;
    params.polys = polys.p->polys;
    params.polyAreas = polys.p->areas;
    params.polyFlags = polys.p->flags;
    params.polyCount = polys.p->npolys;
    params.nvp = polys.p->nvp;
    params.detailMeshes = detail.p->meshes;
    params.detailVerts = detail.p->verts;
    params.detailVertsCount = detail.p->nverts;
    params.detailTris = detail.p->tris;
    params.detailTriCount = detail.p->ntris;
    // These three are in world units again, not the cell counts used in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.climb;
    rcVcopy(params.bmin, polys.p->bmin);
    rcVcopy(params.bmax, polys.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands the data to the mesh, which frees it later.
    // After a failed init it is still ours, so it is freed here by hand.
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    return mesh;
}

// A dtCrowd with the agents our layer makes by default (see NavAgent and NavigationSystem), each told the
// chased point every frame.
struct RawCrowd {
    // Declared first so that it is destroyed last: the query and the crowd both hold pointers into
    // the mesh.
    Owned<dtNavMesh, dtFreeNavMesh> mesh;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query{dtAllocNavMeshQuery()};
    Owned<dtCrowd, dtFreeCrowd> crowd{dtAllocCrowd()};
    dtQueryFilter filter;
    // Turns true only at the constructor's end, so any early return marks the crowd as unusable.
    bool ready = false;

    explicit RawCrowd(const Soup& soup) : mesh(buildRaw(upwardFaces(soup))) {
        if (!mesh.p || dtStatusFailed(query.p->init(mesh.p, 2048)) || !crowd.p->init(64, 1.0f, mesh.p))
            return;
        dtObstacleAvoidanceParams avoidance{};
        avoidance.velBias = 0.5f;
        avoidance.weightDesVel = 2.0f;
        avoidance.weightCurVel = 0.75f;
        avoidance.weightSide = 0.75f;
        avoidance.weightToi = 2.5f;
        avoidance.horizTime = 2.5f;
        avoidance.gridSize = 33;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = 1;
        crowd.p->setObstacleAvoidanceParams(0, &avoidance);
        const ef::NavAgent defaults;
        dtCrowdAgentParams p{};
        p.radius = defaults.radius();
        p.height = defaults.height();
        p.maxAcceleration = defaults.acceleration();
        p.maxSpeed = defaults.speed();
        p.collisionQueryRange = p.radius * 8.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        for (int i = 0; i < kAgents; ++i) {
            const ef::Vec3 at = ringPlace(i);
            if (crowd.p->addAgent(&at.x, &p) < 0) return;
        }
        ready = true;
    }

    // The plain client: every agent looks the destination up and asks for a new path.
    void updateNaively(ef::Vec3 target) {
        dtPolyRef polygon = 0;
        float onMesh[3];
        for (int i = 0; i < kAgents; ++i) {
            query.p->findNearestPoly(&target.x, kReach, &filter, &polygon, onMesh);
            if (polygon) crowd.p->requestMoveTarget(i, polygon, onMesh);
        }
        crowd.p->update(kFrame, nullptr);
    }

    // The client doing what our layer does: one look-up, the end point of a way that already ends on the
    // destination's polygon slid within it, a request for the others, and the agents read back.
    void update(ef::Vec3 target) {
        dtPolyRef polygon = 0;
        float onMesh[3];
        query.p->findNearestPoly(&target.x, kReach, &filter, &polygon, onMesh);
        for (int i = 0; i < kAgents; ++i) {
            dtCrowdAgent& agent = *crowd.p->getEditableAgent(i);
            if (!polygon) continue;
            const bool sameEnd = agent.targetState == DT_CROWDAGENT_TARGET_VALID &&
                                 agent.targetRef == polygon && agent.corridor.getLastPoly() == polygon;
            if (sameEnd && agent.corridor.moveTargetPosition(onMesh, query.p, &filter) &&
                agent.corridor.getLastPoly() == polygon) {
                dtVcopy(agent.targetPos, agent.corridor.getTarget());
            } else {
                crowd.p->requestMoveTarget(i, polygon, onMesh);
            }
        }
        crowd.p->update(kFrame, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent& agent = *crowd.p->getAgent(i);
            positions[static_cast<std::size_t>(i)] = {agent.npos[0], agent.npos[1], agent.npos[2]};
            velocities[static_cast<std::size_t>(i)] = {agent.vel[0], agent.vel[1], agent.vel[2]};
        }
    }

    std::vector<ef::Vec3> positions = std::vector<ef::Vec3>(kAgents);
    std::vector<ef::Vec3> velocities = std::vector<ef::Vec3>(kAgents);
};

// ---------------------------------------------------------------- through our layer

struct OurCrowd {
    ef::World world;
    ef::NavigationSystem& navigation = world.module<ef::NavigationSystem>();
    std::vector<ef::NavAgent*> agents;

    explicit OurCrowd(const Soup& soup) {
        // The empty settings are the defaults, the same ones buildRaw reads.
        navigation.buildFromTriangles(soup.vertices, soup.indices, {});
        for (int i = 0; i < kAgents; ++i) {
            ef::Entity& e = world.createEntity("enemy");
            e.transform().setPosition(ringPlace(i));
            agents.push_back(&e.addComponent<ef::NavAgent>());
        }
    }
    void update(ef::Vec3 target) {
        for (ef::NavAgent* agent : agents) agent->setDestination(target);
        // Called directly instead of stepping the world, so that the time covers navigation and
        // not the rest of a frame.
        navigation.onNavigation(kFrame);
    }
    int onMesh() const {
        int count = 0;
        for (const ef::NavAgent* agent : agents) count += agent->isOnNavMesh() ? 1 : 0;
        return count;
    }
};

double secondsOf(WallClock::time_point from, WallClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void NavMeshBuildOursAgainstRaw(benchmark::State& state) {
    const Soup soup = arena();
    const Soup upward = upwardFaces(soup);
    ef::World world;
    auto& navigation = world.module<ef::NavigationSystem>();
    double ours = 0.0, raw = 0.0;
    for (auto _ : state) {
        const auto t0 = WallClock::now();
        const bool built = navigation.buildFromTriangles(soup.vertices, soup.indices, {});
        const auto t1 = WallClock::now();
        dtNavMesh* reference = buildRaw(upward);
        const auto t2 = WallClock::now();
        dtFreeNavMesh(reference);
        if (!built || !reference) state.SkipWithError("build failed");
        ours += secondsOf(t0, t1);
        raw += secondsOf(t1, t2);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["ms_ours"] = ours / n * 1e3;
    state.counters["ms_raw"] = raw / n * 1e3;
    state.counters["ratio"] = raw > 0.0 ? ours / raw : 0.0;
    state.counters["polygons"] = navigation.polygonCount();
}
BENCHMARK(NavMeshBuildOursAgainstRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Our crowd and a direct one, alternating blocks of frames; `naive` picks the plain direct client.
void crowdOursAgainstRaw(benchmark::State& state, bool naive) {
    const Soup soup = arena();
    OurCrowd ours(soup);
    RawCrowd raw(soup);
    if (!raw.ready) {
        state.SkipWithError("the direct crowd could not be made");
        return;
    }
    constexpr int kBlock = 10;  // frames per crowd per iteration
    float time = 0.0f;
    double oursSeconds = 0.0, rawSeconds = 0.0;
    std::int64_t frames = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        const float start = time;
        const auto runOurs = [&] {
            const auto t0 = WallClock::now();
            for (int i = 0; i < kBlock; ++i) ours.update(chased(start + static_cast<float>(i) * kFrame));
            oursSeconds += secondsOf(t0, WallClock::now());
        };
        const auto runRaw = [&] {
            const auto t0 = WallClock::now();
            for (int i = 0; i < kBlock; ++i) {
                const ef::Vec3 target = chased(start + static_cast<float>(i) * kFrame);
                if (naive) {
                    raw.updateNaively(target);
                } else {
                    raw.update(target);
                }
            }
            rawSeconds += secondsOf(t0, WallClock::now());
        };
        // Each goes first every other block: the second of a pair finds Detour's code and tables warm.
        if (oursFirst) {
            runOurs();
            runRaw();
        } else {
            runRaw();
            runOurs();
        }
        oursFirst = !oursFirst;
        time += static_cast<float>(kBlock) * kFrame;
        frames += kBlock;
    }
    if (ours.onMesh() != kAgents) state.SkipWithError("agents fell off the mesh");
    const double agentFrames = static_cast<double>(frames) * kAgents;
    state.counters["us_per_agent_ours"] = oursSeconds / agentFrames * 1e6;
    state.counters["us_per_agent_raw"] = rawSeconds / agentFrames * 1e6;
    state.counters["ratio"] = rawSeconds > 0.0 ? oursSeconds / rawSeconds : 0.0;
}

void CrowdOursAgainstRaw(benchmark::State& state) {
    crowdOursAgainstRaw(state, false);
}
BENCHMARK(CrowdOursAgainstRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void CrowdOursAgainstNaiveRaw(benchmark::State& state) {
    crowdOursAgainstRaw(state, true);
}
BENCHMARK(CrowdOursAgainstNaiveRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
