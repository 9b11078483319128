/*
 * Turns a triangle soup into a Detour navigation mesh of a single tile. buildNavMesh checks the
 * input and the grid size first, then runs three stages in order: triangles to an eroded compact
 * height field, that field to polygons with height detail, and those to Detour's own data. Each
 * stage needs the output of the one before and returns an error instead of going on. One
 * BuildContext passes through the Recast stages and keeps the last error Recast logged, which is
 * added to the message of whichever stage failed. Intermediate results sit in owning pointers, so
 * every early return frees them.
 */
#include "platform/navigation/internal/NavMeshBuild.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

namespace ef::navigation_detail {

// Frees the tile data too, since makeDetourMesh hands it to the mesh with DT_TILE_FREE_DATA.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// Grids larger than this on a side are refused: they would take seconds and hundreds of megabytes.
constexpr int kMaxCellsPerSide = 4096;
// Polygons have at most this many corners (Detour's own limit).
constexpr int kVerticesPerPolygon = 6;
// Flag carried by every walkable polygon; queries include it.
constexpr unsigned short kWalkableFlag = 1;

// Keeps Recast's last error message, so that a failed step can say why.
class BuildContext : public rcContext {
public:
    // The argument turns logging on; with it off, rcContext would drop messages before they reach
    // doLog.
    BuildContext() : rcContext(true) {}
    const std::string& lastError() const { return lastError_; }

protected:
    // Each error overwrites the one before, so the latest survives; warnings and progress messages
    // are ignored.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) lastError_.assign(message, static_cast<std::size_t>(length));
    }

private:
    std::string lastError_;
};

// Recast objects come from its own allocator and must go back through the matching rcFree
// function, not delete. Naming that function as a template argument keeps the deleter free of
// state.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Whether the triangle soup can be used, or why not.
Result<> checkTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
    if (indices.empty()) return Error::because("there is no static geometry to build from");
    if (indices.size() % 3 != 0) {
        return Error::because(
            fmt::format("the triangle list has {} indices, not a multiple of 3", indices.size()));
    }
    // Later code indexes `vertices` without checking, so every index must be proven here. As there
    // is at least one index by now, passing this loop also means there is at least one vertex for
    // the bounds. The message counts triangles, so a bad entry at position 7 is reported as
    // triangle 2.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
            return Error::because(fmt::format("triangle {} refers to vertex {}, but there are {} vertices",
                                              i / 3, indices[i], vertices.size()));
        }
    }
    // Covers vertices that no triangle uses as well, because the bounds are taken over the whole
    // array and one infinite coordinate would spoil the grid size.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return Error::because(fmt::format("vertex {} is not a finite point", i));
        }
    }
    return Done{};
}

// Above this many pairs of triangles the search for downward faces worth keeping is skipped (all are kept).
constexpr std::size_t kMaxFaceComparisons = 1u << 20;

// The axis-aligned bounds of one triangle and whether its front looks down; a vertical face does
// not count as facing down.
struct TriangleBox {
    Vec3 min{0.0f}, max{0.0f};
    bool facesDown = false;
};

// The triangles worth rasterising. A face that looks down (the underside of a floor or a block) can only
// matter as the ceiling of something beneath it; with nothing below it within a few cells across, it adds
// spans that every later step of the build walks and nothing else. Those faces are left out.
std::vector<int> trianglesToRasterise(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                      float margin) {
    const std::size_t count = indices.size() / 3;
    std::vector<TriangleBox> boxes(count);
    std::size_t down = 0;
    for (std::size_t t = 0; t < count; ++t) {
        const Vec3& a = vertices[static_cast<std::size_t>(indices[3 * t])];
        const Vec3& b = vertices[static_cast<std::size_t>(indices[3 * t + 1])];
        const Vec3& c = vertices[static_cast<std::size_t>(indices[3 * t + 2])];
        boxes[t].min = glm::min(a, glm::min(b, c));
        boxes[t].max = glm::max(a, glm::max(b, c));
        // The sign of the normal's height follows from the winding: a (0,0,0), b (0,0,1), c
        // (1,0,0) gives +1 and faces up, while swapping b and c gives -1.
        boxes[t].facesDown = glm::cross(b - a, c - a).y < 0.0f;
        down += boxes[t].facesDown ? 1 : 0;
    }
    // The search below compares each downward face with all the others. With 1000 of each that is
    // 1,000,000 pairs, under the limit of 1,048,576; with 1100 and 1000 it is 1,100,000, and the
    // full list is returned.
    if (down == 0 || down * (count - down) > kMaxFaceComparisons) return indices;
    // Compares boxes, not the triangles themselves, so it may keep a face needlessly. A block
    // resting on a floor at height 0 has its underside at 0 too, and the small tolerance stops the
    // floor from counting as below it; with the block raised to 2 the floor does count and the
    // underside stays as a ceiling.
    const auto hasSomethingBelow = [&](const TriangleBox& face) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const TriangleBox& other) {
            return !other.facesDown && other.min.y < face.max.y - 1e-4f &&
                   other.min.x <= face.max.x + margin && other.max.x >= face.min.x - margin &&
                   other.min.z <= face.max.z + margin && other.max.z >= face.min.z - margin;
        });
    };
    std::vector<int> kept;
    kept.reserve(indices.size());
    for (std::size_t t = 0; t < count; ++t) {
        if (boxes[t].facesDown && !hasSomethingBelow(boxes[t])) continue;
        kept.insert(kept.end(), indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                    indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    }
    return kept;
}

// Converts metres to whole cells, rounding against the agent: height and radius go up, climb goes
// down. With 0.5 m cell height, 1.75 m of agent height becomes 4 cells and a climb of 0.75 m
// becomes 1; a climb below one cell height becomes 0.
rcConfig makeConfig(const NavMeshSettings& s, const float* boundsMin, const float* boundsMax) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.walkableSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.climb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);  // long border edges split every 12 m
    cfg.maxSimplificationError = 1.3f;                      // cells
    cfg.minRegionArea = 8 * 8;                              // cells: drops specks on top of props
    cfg.mergeRegionArea = 20 * 20;                          // cells
    cfg.maxVertsPerPoly = kVerticesPerPolygon;
    // The two detail values are in metres, not cells: cells of 0.2 m give samples 1.2 m apart.
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcVcopy(cfg.bmin, boundsMin);
    rcVcopy(cfg.bmax, boundsMax);
    // Here `height` is the number of cells along z, not the vertical extent, which buildNavMesh
    // checks separately.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Rasterises the triangles and keeps the walkable tops of the solid, eroded by the agent radius.
Result<> buildCompactField(BuildContext& ctx, const rcConfig& cfg, const std::vector<Vec3>& vertices,
                           const std::vector<int>& indices, CompactPtr& compact) {
    // Recast reads three consecutive floats per vertex, so this cast relies on Vec3 being exactly
    // three packed floats.
    const auto* verts = reinterpret_cast<const float*>(vertices.data());
    const int vertexCount = static_cast<int>(vertices.size());
    // The kept triangles still index the original vertex array, which is therefore passed on
    // whole. The margin is two cells, to allow for faces that touch neighbouring columns once
    // sampled.
    const std::vector<int> kept = trianglesToRasterise(vertices, indices, 2.0f * cfg.cs);
    const int triangleCount = static_cast<int>(kept.size() / 3);

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Error::because("out of memory for the height field");
    }
    // Zero means not walkable. The marking call writes only to triangles gentle enough to walk on,
    // so steep and downward ones keep the zero and still enter the field as solid obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, kept.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, kept.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
        return Error::because("the triangles could not be rasterised");
    }
    // The order counts: this first filter adds walkable spans, such as kerbs within climbing
    // height of walkable ground, while the next two only remove them, at ledges and under low
    // ceilings. Run last, it could bring back what they removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    compact.reset(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Error::because("out of memory for the compact height field");
    }
    // Eroding before regions are formed makes the mesh bound the agent's centre rather than its
    // sides: a radius of 3 cells of 0.25 m pulls every edge back 0.75 m.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        return Error::because("the walkable area could not be eroded");
    return Done{};
}

// Regions, contours, polygons and their height detail.
Result<> buildPolygons(BuildContext& ctx, const rcConfig& cfg, rcCompactHeightfield& compact,
                       PolyMeshPtr& polys, DetailPtr& detail) {
    // Monotone partitioning: about 40% faster than watershed; its longer, thinner polygons cost nothing
    // worth having on open arenas with box-shaped obstacles.
    if (!rcBuildRegionsMonotone(&ctx, compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Error::because("the walkable regions could not be built");
    }
    // Needed only until the polygon mesh has copied the outlines, so it is freed on return, while
    // `polys` and `detail` go back to the caller.
    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Error::because("the region outlines could not be traced");
    }
    polys.reset(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return Error::because("the polygons could not be built");
    }
    // Caught here because Detour would also refuse an empty mesh, and makeDetourMesh would then
    // blame the tile's size.
    if (polys->npolys == 0)
        return Error::because("no walkable surface was found (is the floor facing up and wide enough?)");
    detail.reset(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Error::because("the height detail could not be built");
    }
    // Span tops round surfaces up by up to a cell height; halve that error by lowering the mesh half a cell.
    const float halfCell = cfg.ch * 0.5f;
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= halfCell;
    // Polygon corners are stored as cell counts from `bmin`, so shifting the bounds moves them
    // all; the detail vertices are world positions and had to be moved one by one. Both must shift
    // equally or the two surfaces part.
    polys->bmin[1] -= halfCell;
    polys->bmax[1] -= halfCell;
    for (int i = 0; i < polys->npolys; ++i) {
        // Recast leaves the flags for the caller to fill in. A Detour query filter accepts a
        // polygon only if it shares a flag with it, so one left at 0 can never be found or
        // crossed.
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }
    return Done{};
}

// Packs both meshes into one buffer that Detour copies them into, so `polys` and `detail` need not
// outlive the call. On success `mesh` owns that buffer.
Result<> makeDetourMesh(const NavMeshSettings& s, const rcPolyMesh& polys, const rcPolyMeshDetail& detail,
                        NavMeshPtr& mesh) {
    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // Detour wants these in metres, hence the original settings and not the rounded cell counts of
    // rcConfig.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.climb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = s.cellSize;
    params.ch = s.cellHeight;
    // The bounding-volume tree lets box searches, such as finding the nearest polygon, skip most
    // of the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour indexes a tile's corners with 16 bits, which limits how large a single-tile mesh can
    // get.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return Error::because(
            fmt::format("the mesh of {} polygons and {} corners does not fit one navigation tile",
                        polys.npolys, polys.nverts));
    }
    mesh.reset(dtAllocNavMesh());
    if (!mesh) {
        // Nothing owns the buffer until init succeeds, so each failure before that has to free it
        // by hand.
        dtFree(data);
        return Error::because("out of memory for the navigation mesh");
    }
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // not owned by the mesh when its initialisation fails
        mesh.reset();
        return Error::because("the navigation mesh could not be initialised");
    }
    return Done{};
}

// Recast's own message, when it gave one, after ours.
Error withDetail(const Error& error, const BuildContext& ctx) {
    return ctx.lastError().empty() ? error : Error::because(error.message + " (" + ctx.lastError() + ")");
}

}  // namespace

Result<BuiltNavMesh> buildNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                  const NavMeshSettings& settings) {
    // Must come before makeConfig, which divides by the cell sizes.
    if (Result<> usable = validate(settings); !usable) return usable.error();
    if (Result<> usable = checkTriangles(vertices, indices); !usable) return usable.error();
    float boundsMin[3];
    float boundsMax[3];
    rcCalcBounds(reinterpret_cast<const float*>(vertices.data()), static_cast<int>(vertices.size()),
                 boundsMin, boundsMax);
    const rcConfig cfg = makeConfig(settings, boundsMin, boundsMax);
    // Kept as a float, so a huge extent cannot overflow an integer before it is compared. A height
    // range of 100 m at 0.5 m cells is 200 layers.
    const float layers = (boundsMax[1] - boundsMin[1]) / settings.cellHeight;
    // Tested before any grid is allocated. Cells of 0.2 m allow about 819 m per side. Recast
    // clamps span heights to RC_SPAN_MAX_HEIGHT, so taller geometry would otherwise lose its upper
    // shape without an error.
    if (cfg.width > kMaxCellsPerSide || cfg.height > kMaxCellsPerSide || layers > RC_SPAN_MAX_HEIGHT) {
        return Error::because(fmt::format(
            "the geometry spans {} x {} x {:.0f} cells of {} x {} m, more than {} x {} x {}; raise cellSize "
            "or "
            "cellHeight, or choose a smaller root",
            cfg.width, cfg.height, layers, settings.cellSize, settings.cellHeight, kMaxCellsPerSide,
            kMaxCellsPerSide, RC_SPAN_MAX_HEIGHT));
    }

    BuildContext ctx;
    CompactPtr compact;
    PolyMeshPtr polys;
    DetailPtr detail;
    BuiltNavMesh built;
    // Each later stage runs only if `step` still holds success, which is what makes dereferencing
    // `compact`, `polys` and `detail` valid.
    Result<> step = buildCompactField(ctx, cfg, vertices, indices, compact);
    if (step) step = buildPolygons(ctx, cfg, *compact, polys, detail);
    if (step) step = makeDetourMesh(settings, *polys, *detail, built.mesh);
    if (!step) return withDetail(step.error(), ctx);
    built.polygonCount = polys->npolys;
    return built;
}

}  // namespace ef::navigation_detail
