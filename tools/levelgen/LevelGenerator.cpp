// The 45 arenas of the level scene. Each environment is two zones (round 0 and round 1) joined by a
// connector that holds the next-round trigger, with the finish at the far end of the second zone:
//
//        z ->   [ zone A: start, spawns 0, coins 0 ] == connector (trigger) == [ zone B: spawns 1, coins 1,
//        finish ]
//
// Zones take one of four footprints (square, round, cross, pillared: a square with four pillars standing
// on it), 12–30 m across; connectors are a narrow bridge, a wide bridge, twin bridges or two bridges with a
// landing between them. Every walkable top lies at height 0, or a few centimetres below it where slabs
// overlap (the player's steering adds its own height to its motion, so a raised floor would lift it and a
// floor far below 0 would sink it): no two walkable tops that overlap share a plane, since coplanar faces
// flicker as the depth test picks one or the other. Out-of-bounds colliders sit under the arena (a thick
// solid block just below the floors, so that nothing falls through it in one step and a knock-out bursts
// where the camera sees it) and around it (trigger walls); they are marked not walkable, so that
// navigation meshes leave them out. A floor drawn as several slabs (round and cross zones) collides as one
// shape at height 0: a mesh of the slabs' union listing its convex pieces, the slabs its children that
// only show. All lengths in metres, angles in degrees.

#include "tools/levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/WaveSlots.h"
#include "tools/levelgen/CoinContent.h"
#include "tools/levelgen/ControlsContent.h"
#include "tools/levelgen/EffectContent.h"
#include "tools/levelgen/EndContent.h"
#include "tools/levelgen/FinishGate.h"
#include "tools/levelgen/FloorShape.h"
#include "tools/levelgen/Footprint.h"
#include "tools/levelgen/GentleStart.h"
#include "tools/levelgen/LevelFlowContent.h"
#include "tools/levelgen/SceneText.h"
#include "tools/levelgen/ThemeContent.h"
#include "tools/levelgen/WiringContent.h"
#include "tools/themes/ThemeTable.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// A small deterministic generator (the standard distributions differ between libraries).
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int between(int low, int high) {
        return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t state_;
};

enum class Connector { Bridge, WideBridge, TwinBridges, Landing };

constexpr const char* kFloorMaterial = "materials/floor.material.json";
constexpr const char* kEdgeMaterial = "materials/edge.material.json";
constexpr float kFloorThickness = 1.0f;
constexpr float kPillarHeight = 2.5f;  // too tall to climb: pillars are obstacles, never floors
constexpr float kPillarSide = 1.5f;
constexpr float kFinishClearance = 3.5f;  // metres between the finish and the nearest spawn point
constexpr float kTwinBridgeWidth =
    3.0f;  // room to turn and push: a crowd on a narrower bridge blocks the way
// The out-of-bounds block under the arena: its top and depth. Its top is just below the floors' undersides:
// a knock-out bursts where the body lands on it, and the debris thrown up from there rises over the rim.
constexpr float kBelowTop = -1.5f;
constexpr float kBelowDepth = 40.0f;
constexpr float kAboveBottom = 30.0f;  // the out-of-bounds block over the arena: its underside
constexpr float kWallMargin = 10.0f;   // out-of-bounds walls stand this far outside the arena
constexpr float kWallBottom = -16.0f;  // the out-of-bounds walls' lower and upper ends
constexpr float kWallTop = kAboveBottom + 1.0f;
constexpr float kWallHeight = kWallTop - kWallBottom;
constexpr float kWallMiddle = (kWallTop + kWallBottom) / 2;
constexpr float kOverlapStep = 0.01f;    // a slab overlapping another sits this much lower
constexpr float kConnectorDrop = 0.03f;  // connectors sit below every zone slab they overlap
constexpr float kPoseClearance = 2.0f;   // coins keep this far from the start and end poses (horizontally)
// Coins keep this far from the finish camera (horizontally): nearer, one would fill the picture.
constexpr float kFinishCameraClearance = 4.5f;

double round2(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

Json vec(double x, double y, double z) {
    return Json::array({round2(x), round2(y), round2(z)});
}

Json transform(double x, double y, double z, double yaw = 0.0) {
    Json t = Json::object();
    t["position"] = vec(x, y, z);
    if (yaw != 0.0) t["rotation"] = vec(0, yaw, 0);
    return t;
}

Json pose(const std::string& name, double x, double y, double z, double pitch, double yaw) {
    Json e = Json::object();
    e["name"] = name;
    e["transform"] = Json{{"position", vec(x, y, z)}, {"rotation", vec(pitch, yaw, 0)}};
    return e;
}

// A solid box standing on `bottomY`: collider, mesh and material, on the ground layer.
Json block(const std::string& name, double x, double bottomY, double z, double width, double height,
           double depth, double yaw, const char* material) {
    Json e = Json::object();
    e["name"] = name;
    e["layer"] = "Ground";
    e["transform"] = transform(x, bottomY + height / 2, z, yaw);
    const Json size = vec(width, height, depth);
    e["components"] = Json::array({
        Json{{"type", "BoxCollider"}, {"fields", {{"size", size}}}},
        Json{{"type", "MeshFilter"}, {"fields", {{"mesh", {{"shape", "box"}, {"size", size}}}}}},
        Json{{"type", "MeshRenderer"}, {"fields", {{"materials", Json::array({material})}}}},
    });
    return e;
}

// A walkable slab whose top is at `topY`.
Json platform(const std::string& name, double x, double topY, double z, double width, double depth,
              double yaw, const char* material = kFloorMaterial) {
    return block(name, x, topY - kFloorThickness, z, width, kFloorThickness, depth, yaw, material);
}

// A slab of a merged floor: drawn, but without a collider of its own. Placed `drop` metres below its
// floor's top and `z` along from its centre.
Json slabLook(const std::string& name, double drop, double z, double width, double depth, double yaw) {
    Json e = Json::object();
    e["name"] = name;
    e["layer"] = "Ground";
    e["transform"] = transform(0, drop, z, yaw);
    const Json size = vec(width, kFloorThickness, depth);
    e["components"] = Json::array({
        Json{{"type", "MeshFilter"}, {"fields", {{"mesh", {{"shape", "box"}, {"size", size}}}}}},
        Json{{"type", "MeshRenderer"}, {"fields", {{"materials", Json::array({kFloorMaterial})}}}},
    });
    return e;
}

// A floor of overlapping slabs (`looks`) that collides as one mesh of their union, its top at `topY`.
Json mergedFloor(const std::string& name, double z, double topY, const FloorShape& shape, Json looks) {
    Json e = Json::object();
    e["name"] = name;
    e["layer"] = "Ground";
    e["transform"] = transform(0, topY - kFloorThickness / 2, z);
    e["components"] =
        Json::array({Json{{"type", "MeshCollider"}, {"fields", floorMeshFields(shape, kFloorThickness)}}});
    e["children"] = std::move(looks);
    return e;
}

Json boxVolume(const std::string& name, double x, double y, double z, double sx, double sy, double sz,
               bool trigger, bool walkable = true) {
    Json e = Json::object();
    e["name"] = name;
    e["transform"] = transform(x, y, z);
    Json fields = Json{{"size", vec(sx, sy, sz)}};
    if (trigger) fields["isTrigger"] = true;
    if (!walkable) fields["walkable"] = false;
    e["components"] = Json::array({Json{{"type", "BoxCollider"}, {"fields", fields}}});
    return e;
}

Json instance(const char* prefab, const std::string& name, double x, double y, double z, bool active) {
    Json e = Json::object();
    e["prefab"] = prefab;
    e["name"] = name;
    if (!active) e["active"] = false;
    e["transform"] = transform(x, y, z);
    return e;
}

Json group(const std::string& name, Json children) {
    Json e = Json::object();
    e["name"] = name;
    e["children"] = std::move(children);
    return e;
}

// One zone: its footprint, its centre along z, its width and the height of its floor.
struct Zone {
    Footprint footprint;
    double centerZ;
    double width;
    double floorY;

    double half() const { return width / 2; }
    double nearZ() const { return centerZ - half(); }
    double farZ() const { return centerZ + half(); }

    // Whether (x, z) lies on the zone's floor at least `inset` from its edges, and a metre off any pillar.
    bool contains(double x, double z, double inset) const {
        return onSlabs(x, z, inset) &&
               !nearPillar(x, z, kPillarSide / 2 + 1.0);  // spawns and coins keep off pillars
    }

    // Whether (x, z) lies on the zone's slabs at least `inset` from their edges (pillars stand on them).
    bool onSlabs(double x, double z, double inset) const {
        const double dx = std::fabs(x);
        const double dz = std::fabs(z - centerZ);
        const double h = half() - inset;
        switch (footprint) {
            case Footprint::Round:
                return dx * dx + dz * dz <= h * h;
            case Footprint::Cross: {
                // Arms are a third of the width; the inset never takes more than half of an arm's half.
                const double arm = width / 6 - std::min(inset, width / 12);
                return (dx <= h && dz <= arm) || (dz <= h && dx <= arm);
            }
            case Footprint::Square:
            case Footprint::Pillared:
                return dx <= h && dz <= h;
        }
        return false;
    }

    // Whether (x, z) is within `clear` of a pillar's centre along both axes.
    bool nearPillar(double x, double z, double clear) const {
        if (footprint != Footprint::Pillared) return false;
        return std::fabs(std::fabs(x) - pillarOffset()) <= clear &&
               std::fabs(std::fabs(z - centerZ) - pillarOffset()) <= clear;
    }

    // Pillars stand at (±offset, ±offset) from the centre.
    double pillarOffset() const { return width / 4; }

    // The floor's height at (x, z).
    double heightAt(double /*x*/, double /*z*/) const { return floorY; }

    Json platforms(const std::string& prefix) const {
        Json out = Json::array();
        switch (footprint) {
            case Footprint::Square:
                out.push_back(platform(prefix + "Floor", 0, floorY, centerZ, width, width, 0));
                break;
            case Footprint::Round: {
                // Three squares turned 30 degrees apart make a twelve-pointed floor; each drawn a step below
                // the last, colliding as one at the floor's height.
                const double side = width * std::cos(M_PI / 12);
                Json looks = Json::array();
                for (int i = 0; i < 3; ++i) {
                    looks.push_back(slabLook(prefix + "Floor" + std::to_string(i), -kOverlapStep * i, 0, side,
                                             side, 30.0 * i));
                }
                out.push_back(
                    mergedFloor(prefix + "Floor", centerZ, floorY, roundFloorShape(side), std::move(looks)));
                break;
            }
            case Footprint::Cross: {
                // The arm along x whole; the arm along z in two halves that meet it edge to edge.
                const double arm = width / 3;
                out.push_back(mergedFloor(prefix + "Floor", centerZ, floorY, crossFloorShape(width),
                                          Json::array({slabLook(prefix + "ArmX", 0, 0, width, arm, 0),
                                                       slabLook(prefix + "ArmNear", 0, -arm, arm, arm, 0),
                                                       slabLook(prefix + "ArmFar", 0, arm, arm, arm, 0)})));
                break;
            }
            case Footprint::Pillared:
                out.push_back(platform(prefix + "Floor", 0, floorY, centerZ, width, width, 0));
                for (int i = 0; i < 4; ++i) {
                    const double x = (i % 2 ? 1 : -1) * pillarOffset();
                    const double z = centerZ + (i / 2 ? 1 : -1) * pillarOffset();
                    out.push_back(block(prefix + "Pillar" + std::to_string(i), x, floorY, z, kPillarSide,
                                        kPillarHeight, kPillarSide, 0, kEdgeMaterial));
                }
                break;
        }
        return out;
    }

    // Points on the floor, spread evenly, in a shuffled but fixed order; at least `count` of them.
    std::vector<std::pair<double, double>> points(int count, Random& random, double inset) const {
        // Denser and denser grids until enough points fall on the floor (a floor of 12 m holds hundreds
        // at the finest spacing, far more than any group needs).
        // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): the levels depend on these exact spacings
        for (double spacing = 2.5; spacing > 0.1; spacing *= 0.85) {
            std::vector<std::pair<double, double>> found;
            const int steps = static_cast<int>(half() / spacing);
            for (int i = -steps; i <= steps; ++i) {
                for (int j = -steps; j <= steps; ++j) {
                    const double x = i * spacing;
                    const double z = centerZ + j * spacing;
                    if (contains(x, z, inset)) found.emplace_back(x, z);
                }
            }
            if (static_cast<int>(found.size()) >= count) {
                for (std::size_t k = found.size() - 1; k > 0; --k) {
                    std::swap(found[k], found[random.next() % (k + 1)]);
                }
                return found;
            }
        }
        throw std::logic_error("levelgen: a zone " + std::to_string(width) + " m wide has no room for " +
                               std::to_string(count) + " points");
    }
};

double facingCentre(double x, double z, const Zone& zone) {
    return std::atan2(-x, zone.centerZ - z) * 180.0 / M_PI;
}

// Spawn points keep `clearance` metres from (0, avoidZ): an enemy standing against the finish would be
// knocked out by it the moment it appears.
Json spawnGroup(const std::string& name, const Zone& zone, int count, Random& random, double avoidZ = 1e9,
                double clearance = 0.0) {
    Json children = Json::array();
    std::vector<std::pair<double, double>> spots;
    for (const auto& spot : zone.points(clearance > 0.0 ? count + 12 : count, random, 1.5)) {
        if (std::hypot(spot.first, spot.second - avoidZ) >= clearance) spots.push_back(spot);
    }
    if (static_cast<int>(spots.size()) < count) throw std::logic_error("levelgen: no room for " + name);
    for (int i = 0; i < count; ++i) {
        const auto [x, z] = spots[static_cast<std::size_t>(i)];
        children.push_back(
            pose(std::to_string(i), x, zone.heightAt(x, z), z, 0, round2(facingCentre(x, z, zone))));
    }
    return group(name, std::move(children));
}

// Coins are hidden until their zone is cleared. They keep clear of the player's start and end poses
// (at x = 0 and each of `posesZ`): a coin there would cover the player.
// A spot on the arena's middle line that coins keep away from, horizontally.
struct Clearance {
    double z;
    double metres;
};

Json coinGroup(const std::string& name, const Zone& zone, int count, Random& random,
               std::vector<Clearance> keepAway) {
    Json children = Json::array();
    std::vector<std::pair<double, double>> spots;
    for (const auto& spot : zone.points(count + 12, random, 2.0)) {  // room for the ones near a pose
        const bool clear = std::all_of(keepAway.begin(), keepAway.end(), [&spot](const Clearance& away) {
            return std::hypot(spot.first, spot.second - away.z) >= away.metres;
        });
        if (clear) spots.push_back(spot);
    }
    if (static_cast<int>(spots.size()) < count) throw std::logic_error("levelgen: no room for " + name);
    for (int i = 0; i < count; ++i) {
        const auto [x, z] = spots[static_cast<std::size_t>(i)];
        children.push_back(instance("prefabs/coin.prefab.json", "Coin" + std::to_string(i), x,
                                    zone.heightAt(x, z) + 1.0, z, false));
    }
    return group(name, std::move(children));
}

// A wave in a row across a zone at `z`, from side to side 2 m inside the floor's edges there (every other
// one half a metre nearer), each facing the start at (0, towardsZ).
Json spawnRow(const std::string& name, const Zone& zone, int count, double z, double towardsZ) {
    constexpr double kInset = 2.0, kStep = 0.25;  // metres
    double reach = 0.0;
    while (reach + kStep <= zone.half() && zone.contains(reach + kStep, z, kInset) &&
           zone.contains(reach + kStep, z - 0.5, kInset))
        reach += kStep;
    Json children = Json::array();
    for (int i = 0; i < count; ++i) {
        const double x = count == 1 ? 0.0 : -reach + 2 * reach * i / (count - 1);
        const double at = z - (i % 2) * 0.5;
        if (!zone.contains(x, at, kInset)) throw std::logic_error("levelgen: " + name + " leaves the floor");
        const double yaw = std::atan2(-x, towardsZ - at) * 180.0 / M_PI;
        children.push_back(pose(std::to_string(i), x, zone.heightAt(x, at), at, 0, round2(yaw)));
    }
    return group(name, std::move(children));
}

// Coins in a line along the way through a zone, from `fromZ` to `toZ` at x = 0 (where the way from the start
// to the connector and from the connector to the finish runs), evenly spaced; kept clear of the poses at
// each of `posesZ` like any coin group.
Json coinLane(const std::string& name, const Zone& zone, int count, double fromZ, double toZ,
              const std::vector<double>& posesZ) {
    Json children = Json::array();
    const double step = (toZ - fromZ) / std::max(count - 1, 1);
    for (int i = 0; i < count; ++i) {
        const double z = fromZ + step * i;
        for (const double poseZ : posesZ) {
            if (std::fabs(z - poseZ) < kPoseClearance)
                throw std::logic_error("levelgen: " + name + " runs over a pose");
        }
        children.push_back(instance("prefabs/coin.prefab.json", "Coin" + std::to_string(i), 0,
                                    zone.heightAt(0, z) + 1.0, z, false));
    }
    return group(name, std::move(children));
}

struct Layout {
    Zone zones[2];
    Connector connector;
    double connectorLength;
};

Layout layoutOf(int environment, Random& random) {
    static constexpr Footprint kFootprints[] = {Footprint::Square, Footprint::Round, Footprint::Cross,
                                                Footprint::Pillared};
    static constexpr Connector kConnectors[] = {Connector::Bridge, Connector::WideBridge,
                                                Connector::TwinBridges, Connector::Landing};
    Layout layout{};
    // Footprints and connectors cycle at different rates so that neighbouring levels differ.
    layout.connector = kConnectors[(environment / 2 + environment) % 4];
    layout.connectorLength = random.between(6, 10);
    double widthA = random.between(12, 30);
    double widthB = random.between(12, 30);
    Footprint footprintA = kFootprints[environment % 4];
    if (const GentleStart* gentle = gentleStart(environment)) {
        footprintA = gentle->footprintA;
        widthA = gentle->widthA;
        widthB = gentle->widthB;
    }
    layout.zones[0] = Zone{footprintA, 0.0, widthA, 0.0};
    const double centreB = widthA / 2 + layout.connectorLength + widthB / 2;
    layout.zones[1] = Zone{kFootprints[(environment * 3 + 1) % 4], centreB, widthB, 0.0};
    return layout;
}

Json connectorPieces(const Layout& layout) {
    Json out = Json::array();
    const double start = layout.zones[0].farZ() - 0.5;  // overlap the zones a little: no seam to fall into
    const double length = layout.connectorLength + 1.0;
    const double middle = start + length / 2;
    const double top = -kConnectorDrop;  // below the zone slabs the ends overlap
    switch (layout.connector) {
        case Connector::Bridge:
            out.push_back(platform("Bridge", 0, top, middle, 3, length, 0, kEdgeMaterial));
            break;
        case Connector::WideBridge:
            out.push_back(platform("Bridge", 0, top, middle, 6, length, 0, kEdgeMaterial));
            break;
        case Connector::TwinBridges: {
            const double apart =
                std::min(layout.zones[0].width, layout.zones[1].width) / 6;  // inside a cross's arm
            out.push_back(
                platform("BridgeLeft", -apart, top, middle, kTwinBridgeWidth, length, 0, kEdgeMaterial));
            out.push_back(
                platform("BridgeRight", apart, top, middle, kTwinBridgeWidth, length, 0, kEdgeMaterial));
            break;
        }
        case Connector::Landing: {
            // Two narrow bridges meeting on a square landing halfway, the landing a step below them.
            const double landing = 4.0;
            const double bridge = (length - landing) / 2 + 0.5;  // overlapping the landing a little
            out.push_back(platform("BridgeNear", 0, top, start + bridge / 2, 3, bridge, 0, kEdgeMaterial));
            out.push_back(platform("Landing", 0, top - kOverlapStep, middle, 6, landing, 45, kEdgeMaterial));
            out.push_back(
                platform("BridgeFar", 0, top, start + length - bridge / 2, 3, bridge, 0, kEdgeMaterial));
            break;
        }
    }
    return out;
}

// ---------------------------------------------------------------- traps

// The kinds of trap and the floor each needs: a circle of `reach` metres round its position stays on the
// zone's floor (for the rock, round each end of its lane along x).
struct TrapKind {
    const char* prefab;
    const char* name;
    double reach;
    double lane;  // half the length of the rock's lane; 0 for the others
};
constexpr TrapKind kTrapKinds[] = {
    {"prefabs/trap.prefab.json", "Gloves", 2.0, 0.0},
    {"prefabs/plate_trap.prefab.json", "Plate", 2.3, 0.0},  // its striking slab reaches past the pad
    {"prefabs/rock_trap.prefab.json", "Rock", 1.2, 3.5},
    {"prefabs/ball_trap.prefab.json", "Ball", 2.5, 0.0},
};
constexpr double kTrapKeepAway =
    4.0;                             // metres from the start, the finish and where the connector meets a zone
constexpr int kTrapCandidates = 80;  // points tried: a grid fine enough to find room between pillars

bool onFloor(const Zone& zone, double x, double z, double reach) {
    constexpr double kInset = 0.5;  // metres from the slabs' edges
    if (!zone.onSlabs(x, z, kInset) || zone.nearPillar(x, z, kPillarSide / 2 + reach)) return false;
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI / 4 * i;
        if (!zone.onSlabs(x + reach * std::sin(a), z + reach * std::cos(a), kInset)) return false;
    }
    return true;
}

// The first point of the zone where `kind` fits on the floor and keeps away from every point of `clear`.
std::optional<std::pair<double, double>> trapSpot(const Zone& zone, const TrapKind& kind, Random& random,
                                                  const std::vector<std::pair<double, double>>& clear) {
    for (const auto& point : zone.points(kTrapCandidates, random, 1.0)) {
        const double x = point.first, z = point.second;  // named values: the lambda below captures them
        const bool fits = kind.lane > 0 ? onFloor(zone, x - kind.lane, z, kind.reach) &&
                                              onFloor(zone, x + kind.lane, z, kind.reach)
                                        : onFloor(zone, x, z, kind.reach);
        // Measured from the nearest point of the trap's position (or of the rock's lane).
        const bool away = std::all_of(clear.begin(), clear.end(), [&](const std::pair<double, double>& p) {
            const double along = std::clamp(p.first, x - kind.lane, x + kind.lane);
            return std::hypot(along - p.first, z - p.second) >= kTrapKeepAway;
        });
        if (fits && away) return std::pair{x, z};
    }
    return std::nullopt;
}

// Two traps, one in each zone, of two kinds that follow each other round the four: across the arenas that
// carry traps, every kind comes in several of them. The first kind goes into the first zone unless only the
// other zone has room for it. Placed with a generator of their own, so that the rest of the arena does not
// move with them; never on the way onto or off a connector, at the start or at the finish.
Json trapGroup(int environment, const Layout& layout, double startZ, double finishZ) {
    const int first = (environment / 3) % 4;
    const std::vector<std::pair<double, double>> clear = {
        {0, startZ}, {0, finishZ}, {0, layout.zones[0].farZ()}, {0, layout.zones[1].nearZ()}};
    for (const int firstZone : {0, 1}) {
        Random random(static_cast<std::uint32_t>(environment) * 7919u + 17u);
        Json traps = Json::array();
        for (int i = 0; i < 2; ++i) {
            const TrapKind& kind = kTrapKinds[(first + i) % 4];
            const Zone& zone = layout.zones[(firstZone + i) % 2];
            const auto spot = trapSpot(zone, kind, random, clear);
            if (!spot) break;
            const auto [x, z] = *spot;
            traps.push_back(
                instance(kind.prefab, std::string(kind.name) + "Trap", x, zone.heightAt(x, z), z, true));
        }
        if (traps.size() == 2) return group("Traps", std::move(traps));
    }
    throw std::logic_error("levelgen: no room for the traps of environment " + std::to_string(environment));
}

Json environmentEntity(int environment) {
    Random random(static_cast<std::uint32_t>(environment) + 1u);
    const Layout layout = layoutOf(environment, random);
    const Zone& a = layout.zones[0];
    const Zone& b = layout.zones[1];

    Json arena = Json::array();
    for (Json& piece : a.platforms("A")) arena.push_back(std::move(piece));
    for (Json& piece : connectorPieces(layout)) arena.push_back(std::move(piece));
    for (Json& piece : b.platforms("B")) arena.push_back(std::move(piece));

    const double bridgeMiddle = a.farZ() + layout.connectorLength / 2;
    const double finishZ = b.farZ() - 2.0;
    const double endZ = finishZ - 2.5;
    const double endY = b.heightAt(0, endZ);
    const double cameraEndZ = endZ - 7.0;  // the finish camera looks at the player from here

    // Out of bounds: a solid floor far below, trigger walls around the arena's bounds.
    const double halfX = std::max(a.width, b.width) / 2 + kWallMargin;
    const double minZ = a.nearZ() - kWallMargin;
    const double maxZ = b.farZ() + kWallMargin;
    const double midZ = (minZ + maxZ) / 2;
    const double spanZ = maxZ - minZ;
    Json bounds = Json::array({
        boxVolume("Below", 0, kBelowTop - kBelowDepth / 2, midZ, halfX * 2, kBelowDepth, spanZ, false, false),
        // A body lifted off the floor keeps rising (the player's steering adds its own height): the block
        // overhead ends its flight like a fall.
        boxVolume("Above", 0, kAboveBottom + kBelowDepth / 2, midZ, halfX * 2, kBelowDepth, spanZ, false,
                  false),
        // The walls reach from deep below up into the block overhead: an enemy thrown high over the edge
        // would otherwise fly out between them and the block and fall for ever, and its wave never end.
        boxVolume("WallLeft", -halfX, kWallMiddle, midZ, 1, kWallHeight, spanZ, true, false),
        boxVolume("WallRight", halfX, kWallMiddle, midZ, 1, kWallHeight, spanZ, true, false),
        boxVolume("WallBack", 0, kWallMiddle, minZ, halfX * 2, kWallHeight, 1, true, false),
        boxVolume("WallFront", 0, kWallMiddle, maxZ, halfX * 2, kWallHeight, 1, true, false),
    });

    Json finish = finishGate(b.floorY, finishZ);

    Json next = boxVolume("NextRound", 0, 1.5, bridgeMiddle, 8, 3, 1, true);
    next["components"].push_back(Json{{"type", "NextRound"}});

    const GentleStart* gentle = gentleStart(environment);
    const int round0 = gentle ? gentle->round0 : random.between(9, 20);
    const int round1 = gentle
                           ? gentle->round1
                           : random.between(waves::kRoundOneGroupMinimum, 34);  // every big-enemy slot filled
    const double startZ = a.nearZ() + (gentle ? gentle->startInset : 2.5);
    Json children = Json::array({
        group("Arena", std::move(arena)),
        pose("PlayerStart", 0, a.heightAt(0, startZ), startZ, 0, 0),
        gentle ? spawnRow("Spawns0", a, round0, startZ + gentle->spawnAhead, startZ)
               : spawnGroup("Spawns0", a, round0, random),
        spawnGroup("Spawns1", b, round1, random, finishZ, kFinishClearance),
        gentle ? coinLane("Coins0", a, gentle->coins0, startZ + kPoseClearance, a.farZ() - 1.0, {startZ})
               : coinGroup("Coins0", a, random.between(6, 10), random, {{startZ, kPoseClearance}}),
        // The lane ends behind the finish camera, which would otherwise look down on the coins left over.
        gentle ? coinLane("Coins1", b, gentle->coins1, b.nearZ() + 1.0, cameraEndZ - 1.0, {endZ})
               : coinGroup("Coins1", b, random.between(6, 10), random,
                           {{endZ, kPoseClearance}, {cameraEndZ, kFinishCameraClearance}}),
        std::move(next),
        group("OutOfBounds", std::move(bounds)),
        std::move(finish),
        pose("PlayerEnd", 0, endY, endZ, 0, 180),
        pose("CameraEnd", 0, endY + 3.5, cameraEndZ, 20, 0),
    });
    Json celebration =
        instance("prefabs/confetti.prefab.json", "Celebration", 0, b.floorY + 3, finishZ, false);
    children.push_back(std::move(celebration));

    // Traps on every third arena, one in each zone; size pickups on every fourth, in the first.
    if (environment % 3 == 2) children.push_back(trapGroup(environment, layout, startZ, finishZ));
    if (environment % 4 == 1) {
        Json pickups = Json::array();
        const auto spots = a.points(3, random, 2.5);
        for (int i = 0; i < 3; ++i) {
            const auto [x, z] = spots[static_cast<std::size_t>(i)];
            pickups.push_back(instance("prefabs/sizebox.prefab.json", "SizeBox" + std::to_string(i), x,
                                       a.heightAt(x, z) + 0.5, z, true));
        }
        children.push_back(group("SizePickups", std::move(pickups)));
    }

    char name[16];  // "Env" and any int
    std::snprintf(name, sizeof name, "Env%02d", environment);
    Json env = Json::object();
    env["name"] = name;
    env["active"] = false;  // the level flow activates the chosen one
    env["children"] = std::move(children);
    return env;
}

std::string environmentName(int environment) {
    char name[8];
    std::snprintf(name, sizeof name, "Env%02d", environment);
    return name;
}

}  // namespace

EnvironmentPaths environmentPaths(int environment) {
    const std::string root = "/Environments/" + environmentName(environment);
    EnvironmentPaths paths;
    paths.environment = root;
    paths.playerStart = root + "/PlayerStart";
    paths.spawnGroup[0] = root + "/Spawns0";
    paths.spawnGroup[1] = root + "/Spawns1";
    paths.coinGroup[0] = root + "/Coins0";
    paths.coinGroup[1] = root + "/Coins1";
    paths.playerEnd = root + "/PlayerEnd";
    paths.cameraEnd = root + "/CameraEnd";
    paths.celebration = root + "/Celebration";
    paths.nextRound = root + "/NextRound";
    paths.finish = root + "/Finish";
    return paths;
}

std::string levelSceneText(const themes::ThemeTable& themes) {
    Json environments = Json::array();
    for (int e = 0; e < kEnvironmentCount; ++e) {
        environments.push_back(environmentEntity(e));
        applyTheme(environments.back(), themes.forEnvironment(e), kFloorMaterial, kEdgeMaterial);
    }

    Json entities = Json::array();
    // The level flow's singletons join this entity as their issues land; the per-environment arrays
    // they hold are bound to environmentPaths(E) for E = 0..44.
    Json level = Json{{"name", "Level"}};
    Json camera = Json::object();
    camera["name"] = "Main Camera";
    camera["tag"] = "MainCamera";
    camera["transform"] = Json{{"position", vec(0, 9, -8)}, {"rotation", vec(45, 0, 0)}};
    camera["components"] = Json::array({Json{{"type", "Camera"}, {"fields", {{"fieldOfView", 60}}}}});
    addCameraEffects(camera);
    addLevelFlow(entities, level, camera, themes.enemySkins);
    entities.insert(entities.begin(), std::move(level));
    entities.insert(entities.begin() + 1, playerInstance());
    entities.push_back(std::move(camera));
    entities.push_back(group("Environments", std::move(environments)));
    addCoinContent(entities);
    addEndContent(entities);
    addLevelWiring(entities);
    addLevelControls(entities);

    Json document = Json::object();
    document["entities"] = std::move(entities);
    return sceneText(document);
}

}  // namespace levelgen
