#include "app/bot/Arena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace edgefall::bot {

namespace {

constexpr float kMarchStep = 0.25f;  // metres between the points the walk to the edge looks at
// Metres by which a point must clear an edge to count as surely on one side of it: far above the rounding
// of the single-precision test (micrometres at arena sizes), far below a march step.
constexpr double kSureMargin = 1e-3;

// The eight horizontal units round a point at which `contains` keeps its inset, every 45 degrees from +z.
const std::array<ef::Vec3, 8> kAround = [] {
    std::array<ef::Vec3, 8> around{};
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        around[static_cast<std::size_t>(i)] = ef::Vec3(std::sin(a), 0.0f, std::cos(a));
    }
    return around;
}();

bool onSomePiece(const std::vector<FloorPiece>& pieces, ef::Vec3 p) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const FloorPiece& piece) { return piece.covers(p); });
}

struct Span {
    double from = 0.0;
    double to = -1.0;  // empty while to < from
    bool empty() const { return to < from; }
};

// The distances t at which `start + along * t` (one axis of a slab's own frame) lies within `half`.
Span withinHalf(double start, double along, double half) {
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    if (half < 0.0) return {};
    if (std::abs(along) < 1e-12) return std::abs(start) <= half ? Span{-kInfinite, kInfinite} : Span{};
    const double a = (-half - start) / along;
    const double b = (half - start) / along;
    return {std::min(a, b), std::max(a, b)};
}

// The distances at which the line `p + direction * t` crosses `piece` grown by `grow` metres (negative:
// shrunk).
Span crossing(const FloorPiece& piece, ef::Vec3 p, ef::Vec3 direction, double grow) {
    const ef::Vec2 start = piece.toLocal(p.x - piece.centre.x, p.z - piece.centre.y);
    const ef::Vec2 along = piece.toLocal(direction.x, direction.z);
    const Span x = withinHalf(start.x, along.x, piece.halfExtents.x + grow);
    const Span z = withinHalf(start.y, along.y, piece.halfExtents.y + grow);
    return {std::max(x.from, z.from), std::min(x.to, z.to)};
}

// Where the line `p + direction * t` is surely on the floor: off every edge and obstacle by more than the
// rounding of the single-precision test. Worked out once per line, for slabs shrunk and obstacles grown by
// the margin.
class SureStretches {
public:
    static constexpr std::size_t kMost = 32;  // slabs and obstacles it holds (the levels have up to 7 each)

    SureStretches() = default;  // nothing is sure: every point is looked at
    SureStretches(const Arena& arena, ef::Vec3 p, ef::Vec3 direction) {
        for (const FloorPiece& piece : arena.pieces)
            keep(slabs_, slabCount_, crossing(piece, p, direction, -kSureMargin));
        for (const FloorPiece& obstacle : arena.obstacles)
            keep(obstacles_, obstacleCount_, crossing(obstacle, p, direction, kSureMargin));
    }

    // With the point at `t` surely on the floor, the farthest distance up to which the line stays so;
    // otherwise a negative number.
    double from(double t) const {
        // The shrunk slabs, joined where they overlap, from the one holding t on.
        bool covered = false;
        double until = t;
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < slabCount_; ++i) {
                const Span& span = slabs_[i];
                if (span.from > until || span.to < until) continue;  // does not hold `until`
                covered = true;
                if (span.to > until) {
                    until = span.to;
                    grew = true;
                }
            }
        }
        if (!covered) return -1.0;
        // Cut short before the first grown obstacle the line meets from t on.
        for (std::size_t i = 0; i < obstacleCount_; ++i) {
            const Span& span = obstacles_[i];
            if (span.to < t) continue;
            if (span.from <= t) return -1.0;
            until = std::min(until, span.from);
        }
        return until;
    }

private:
    static void keep(std::array<Span, kMost>& spans, std::size_t& count, Span span) {
        if (!span.empty() && span.to >= 0.0) spans[count++] = span;  // the line starts at t = 0
    }

    std::array<Span, kMost> slabs_{};
    std::array<Span, kMost> obstacles_{};
    std::size_t slabCount_ = 0;
    std::size_t obstacleCount_ = 0;
};

}  // namespace

FloorPiece::FloorPiece(ef::Vec2 centre, ef::Vec2 halfExtents, float yawDegrees)
    : centre(centre),
      halfExtents(halfExtents),
      yaw_(yawDegrees),
      cos_(std::cos(glm::radians(yawDegrees))),
      sin_(std::sin(glm::radians(yawDegrees))) {}

bool Arena::contains(ef::Vec3 p, float inset) const {
    if (!onSomePiece(pieces, p)) return false;
    const float around = std::max(inset, 0.0f);
    for (const FloorPiece& obstacle : obstacles) {
        if (obstacle.covers(p, around)) return false;
    }
    if (inset <= 0.0f) return true;
    // The slabs overlap where they join, so the inset is kept from the union's edge: eight points round p.
    return std::all_of(kAround.begin(), kAround.end(),
                       [&](ef::Vec3 unit) { return onSomePiece(pieces, p + unit * inset); });
}

float Arena::distanceToEdge(ef::Vec3 p, ef::Vec3 direction, float limit) const {
    // The march looks at every 0.25 m; points that are surely on the floor are stepped over without a look,
    // so the answer is the march's own. (A floor of more slabs than the stretches hold is marched plainly.)
    const bool fits = pieces.size() <= SureStretches::kMost && obstacles.size() <= SureStretches::kMost;
    const SureStretches sure = fits ? SureStretches(*this, p, direction) : SureStretches();
    float travelled = 0.0f;
    while (travelled < limit) {
        const double until = sure.from(travelled);
        if (until >= travelled) {
            while (travelled <= until && travelled < limit) travelled += kMarchStep;
            continue;
        }
        if (!contains(p + direction * travelled)) return travelled;
        travelled += kMarchStep;
    }
    return travelled;
}

}  // namespace edgefall::bot
