// The closest points of a segment and a box, against a fine walk along the segment.

#include <gtest/gtest.h>

#include <random>

#include "platform/physics/internal/SegmentBox.h"

namespace {

using ef::physics_detail::closestOfSegmentAndBox;
using ef::physics_detail::SegmentBoxClosest;

btScalar squaredDistanceToBox(const btVector3& p, const btVector3& half) {
    btVector3 q = p;
    q.setMax(-half);
    q.setMin(half);
    return (p - q).length2();
}

// The least squared distance of `samples` evenly spaced points of the segment (ends included).
btScalar walkedSquaredDistance(const btVector3& start, const btVector3& end, const btVector3& half,
                               int samples) {
    btScalar best = BT_LARGE_FLOAT;
    for (int i = 0; i <= samples; ++i) {
        const btScalar t = btScalar(i) / btScalar(samples);
        best = std::min(best, squaredDistanceToBox(start.lerp(end, t), half));
    }
    return best;
}

void expectConsistent(const SegmentBoxClosest& c, const btVector3& start, const btVector3& end,
                      const btVector3& half) {
    // The point on the box is inside it, the point on the segment lies on it, and they are as far apart as
    // the reported distance.
    for (int axis = 0; axis < 3; ++axis) EXPECT_LE(std::abs(c.onBox[axis]), half[axis] + 1e-5f);
    const btVector3 along = end - start;
    const btScalar t = along.length2() > 0 ? (c.onSegment - start).dot(along) / along.length2() : 0;
    EXPECT_GE(t, -1e-5f);
    EXPECT_LE(t, 1 + 1e-5f);
    EXPECT_LT((start + along * t - c.onSegment).length(), 1e-4f);
    EXPECT_NEAR((c.onSegment - c.onBox).length2(), c.distanceSquared, 1e-5f);
}

TEST(SegmentBox, NamedCasesGiveTheirDistance) {
    const btVector3 half(2, 0.5f, 1);
    struct Case {
        const char* name;
        btVector3 start, end;
        btScalar distance;  // metres
    };
    const Case cases[] = {
        {"upright above the top face", {0.3f, 0.9f, 0.2f}, {0.3f, 2.0f, 0.2f}, 0.4f},
        {"lying above the top face", {-1, 0.8f, 0}, {1, 0.8f, 0}, 0.3f},
        {"beyond an edge, slanted", {2.3f, 0.9f, 0}, {3, 2, 0}, 0.5f},
        {"beyond a corner", {3, 1.5f, 2}, {4, 2, 3}, btSqrt(1 + 1 + 1)},
        {"through the box", {-3, 0, 0}, {3, 0.1f, 0}, 0},
        {"one end inside", {0, 0, 0}, {0, 5, 0}, 0},
        {"a point (a sphere's centre) off a face", {0, -1.5f, 0}, {0, -1.5f, 0}, 1},
        {"along a face, beside the box", {-5, 0, 1.25f}, {5, 0, 1.25f}, 0.25f},
        {"crossing past an edge diagonally", {2.5f, 1.0f, -3}, {2.5f, 1.0f, 3}, btSqrt(0.25f + 0.25f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentBoxClosest closest = closestOfSegmentAndBox(c.start, c.end, half);
        EXPECT_NEAR(btSqrt(closest.distanceSquared), c.distance, 1e-5f);
        expectConsistent(closest, c.start, c.end, half);
        // Either way round.
        EXPECT_NEAR(closestOfSegmentAndBox(c.end, c.start, half).distanceSquared, closest.distanceSquared,
                    1e-5f);
    }
}

TEST(SegmentBox, NoPointOfTheSegmentIsCloserThanTheAnswer) {
    std::mt19937 random(7);
    std::uniform_real_distribution<btScalar> place(-3, 3), size(0.05f, 2);
    for (int i = 0; i < 20000; ++i) {
        const btVector3 half(size(random), size(random), size(random));
        const btVector3 start(place(random), place(random), place(random));
        // Every fourth segment lies along an axis, the way capsules stand.
        btVector3 end(place(random), place(random), place(random));
        if (i % 4 == 0) end = btVector3(start.x(), end.y(), start.z());
        const SegmentBoxClosest closest = closestOfSegmentAndBox(start, end, half);
        const btScalar walked = walkedSquaredDistance(start, end, half, 400);
        ASSERT_LE(closest.distanceSquared, walked + 1e-5f) << i;
        // The walk's step is at most 1/400 of the segment: the true minimum is within that of the walk's.
        const btScalar step = (end - start).length() / 400;
        ASSERT_GE(btSqrt(closest.distanceSquared) + step + 1e-4f, btSqrt(walked)) << i;
        expectConsistent(closest, start, end, half);
    }
}

}  // namespace
