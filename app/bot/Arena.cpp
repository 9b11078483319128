#include "app/bot/Arena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/FloatMath.h"

namespace edgefall::bot {

namespace {

constexpr float kMarchStep = 0.25f;  // metres between the points the walk to the edge looks at
// Metres by which a point must clear an edge to count as surely on one side of it: far above the rounding
// of the single-precision test (micrometres at arena sizes), far below a march step.
constexpr float kSureMargin = 1e-3f;

bool onSomePiece(const std::vector<FloorPiece>& pieces, ef::Vec3 p) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const FloorPiece& piece) { return piece.covers(p); });
}

// 1 / along, or a number so large for an axis the line does not move along that its span is all or nothing.
float reciprocalOf(float along) {
    return std::abs(along) < 1e-12f ? 1e30f : 1.0f / along;
}

// Where a line `p + direction * t` is surely on the floor: off every edge and obstacle by more than the
// rounding of the single-precision test. Built once per line from the spans of its slabs shrunk and its
// obstacles grown by the margin.
class SureStretches {
public:
    static constexpr std::size_t kMost = 16;  // slabs and obstacles it holds (the levels have up to 7 each)

    static bool holds(const Arena& arena) {
        return arena.pieces.size() <= kMost && arena.obstacles.size() <= kMost;
    }

    void addSlab(LineSpan span) { keep(slabs_, slabCount_, span); }
    void addObstacle(LineSpan span) { keep(obstacles_, obstacleCount_, span); }

    // With the point at `t` surely on the floor, the farthest distance up to which the line stays so;
    // otherwise a negative number.
    float from(float t) const {
        // The shrunk slabs, joined where they overlap, from the one holding t on.
        bool covered = false;
        float until = t;
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < slabCount_; ++i) {
                const LineSpan& span = slabs_[i];
                if (span.from > until || span.to < until) continue;  // does not hold `until`
                covered = true;
                if (span.to > until) {
                    until = span.to;
                    grew = true;
                }
            }
        }
        if (!covered) return -1.0f;
        // Cut short before the first grown obstacle the line meets from t on.
        for (std::size_t i = 0; i < obstacleCount_; ++i) {
            const LineSpan& span = obstacles_[i];
            if (span.to < t) continue;
            if (span.from <= t) return -1.0f;
            until = std::min(until, span.from);
        }
        return until;
    }

private:
    static void keep(std::array<LineSpan, kMost>& spans, std::size_t& count, LineSpan span) {
        if (!span.empty() && span.to >= 0.0f) spans[count++] = span;  // the line starts at t = 0
    }

    std::array<LineSpan, kMost> slabs_{};
    std::array<LineSpan, kMost> obstacles_{};
    std::size_t slabCount_ = 0;
    std::size_t obstacleCount_ = 0;
};

// The 0.25 m march from `p` along `direction` to its first point off the floor (or the first at or past
// `limit`); the points that `sure` holds are stepped over without a look, so the answer is the march's own.
float marchToEdge(const Arena& arena, ef::Vec3 p, ef::Vec3 direction, float limit,
                  const SureStretches& sure) {
    float travelled = 0.0f;  // always a whole number of steps, which floats hold exactly
    const double firstPastLimit = std::ceil(static_cast<double>(limit) / kMarchStep);
    while (travelled < limit) {
        const float until = sure.from(travelled);
        if (until >= travelled) {
            // On to the first step past the sure stretch (or at the limit).
            const double step =
                std::min(std::floor(static_cast<double>(until) / kMarchStep) + 1.0, firstPastLimit);
            travelled = static_cast<float>(step * kMarchStep);
            continue;
        }
        if (!arena.contains(p + direction * travelled)) return travelled;
        travelled += kMarchStep;
    }
    return travelled;
}

}  // namespace

const std::array<ef::Vec3, kAroundCount>& aroundUnits() {
    static const std::array<ef::Vec3, kAroundCount> units = [] {
        std::array<ef::Vec3, kAroundCount> around{};
        for (std::size_t i = 0; i < kAroundCount; ++i) {
            float s = 0.0f, c = 0.0f;
            ef::math::sinCos(glm::radians(45.0f * static_cast<float>(i)), s, c);
            around[i] = ef::Vec3(s, 0.0f, c);
        }
        return around;
    }();
    return units;
}

FloorPiece::FloorPiece(ef::Vec2 centre, ef::Vec2 halfExtents, float yawDegrees)
    : centre(centre),
      halfExtents(halfExtents),
      yaw_(yawDegrees),
      cos_(ef::math::cos(glm::radians(yawDegrees))),
      sin_(ef::math::sin(glm::radians(yawDegrees))) {
    for (std::size_t k = 0; k < kAroundCount; ++k) {
        const ef::Vec3 unit = aroundUnits()[k];
        const ef::Vec2 along = toLocal(unit.x, unit.z);
        aroundInverse_[k] = ef::Vec2(reciprocalOf(along.x), reciprocalOf(along.y));
    }
}

LineSpan FloorPiece::crossing(ef::Vec3 p, ef::Vec3 direction, float grow) const {
    const ef::Vec2 start = toLocal(p.x - centre.x, p.z - centre.y);
    const ef::Vec2 along = toLocal(direction.x, direction.z);
    const LineSpan x = withinHalf(start.x, reciprocalOf(along.x), halfExtents.x + grow);
    const LineSpan z = withinHalf(start.y, reciprocalOf(along.y), halfExtents.y + grow);
    return {std::max(x.from, z.from), std::min(x.to, z.to)};
}

bool Arena::contains(ef::Vec3 p, float inset) const {
    if (!onSomePiece(pieces, p)) return false;
    const float around = std::max(inset, 0.0f);
    for (const FloorPiece& obstacle : obstacles) {
        if (obstacle.covers(p, around)) return false;
    }
    if (inset <= 0.0f) return true;
    // Deep inside one slab the eight points below are on it too (the margin spares the rounding).
    const auto deepIn = [&](const FloorPiece& piece) { return piece.covers(p, -(inset + kSureMargin)); };
    if (std::any_of(pieces.begin(), pieces.end(), deepIn)) return true;
    // The slabs overlap where they join, so the inset is kept from the union's edge: eight points round p.
    return std::all_of(aroundUnits().begin(), aroundUnits().end(),
                       [&](ef::Vec3 unit) { return onSomePiece(pieces, p + unit * inset); });
}

float Arena::distanceToEdge(ef::Vec3 p, ef::Vec3 direction, float limit) const {
    SureStretches sure;  // a floor of more slabs than it holds is marched point by point
    if (SureStretches::holds(*this)) {
        for (const FloorPiece& piece : pieces) sure.addSlab(piece.crossing(p, direction, -kSureMargin));
        for (const FloorPiece& obstacle : obstacles)
            sure.addObstacle(obstacle.crossing(p, direction, kSureMargin));
    }
    return marchToEdge(*this, p, direction, limit, sure);
}

std::array<float, kAroundCount> Arena::distancesToEdgeAround(ef::Vec3 p, float limit) const {
    std::array<SureStretches, kAroundCount> sure{};
    if (SureStretches::holds(*this)) {
        for (const FloorPiece& piece : pieces) {
            const ef::Vec2 start = piece.toLocal(p.x - piece.centre.x, p.z - piece.centre.y);
            for (std::size_t k = 0; k < kAroundCount; ++k)
                sure[k].addSlab(piece.crossingAround(start, k, -kSureMargin));
        }
        for (const FloorPiece& obstacle : obstacles) {
            const ef::Vec2 start = obstacle.toLocal(p.x - obstacle.centre.x, p.z - obstacle.centre.y);
            for (std::size_t k = 0; k < kAroundCount; ++k)
                sure[k].addObstacle(obstacle.crossingAround(start, k, kSureMargin));
        }
    }
    std::array<float, kAroundCount> distances{};
    for (std::size_t k = 0; k < kAroundCount; ++k)
        distances[k] = marchToEdge(*this, p, aroundUnits()[k], limit, sure[k]);
    return distances;
}

}  // namespace edgefall::bot
