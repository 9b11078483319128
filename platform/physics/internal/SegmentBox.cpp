#include "platform/physics/internal/SegmentBox.h"

#include <algorithm>
#include <array>

namespace ef::physics_detail {

namespace {

// Which side of the box's slab on one axis a coordinate is: -1 below, 0 within, +1 above.
int sideOf(btScalar x, btScalar half) {
    return x > half ? 1 : (x < -half ? -1 : 0);
}

// Puts `t` among the first `count` values of `cuts`, which are in increasing order.
void insertInOrder(std::array<btScalar, 8>& cuts, std::size_t& count, btScalar t) {
    std::size_t at = count++;
    for (; at > 0 && cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];
    cuts[at] = t;
}

btVector3 clampedToBox(const btVector3& p, const btVector3& halfExtents) {
    btVector3 q = p;
    q.setMax(-halfExtents);
    q.setMin(halfExtents);
    return q;
}

}  // namespace

SegmentBoxClosest closestOfSegmentAndBox(const btVector3& start, const btVector3& end,
                                         const btVector3& halfExtents) {
    const btVector3 along = end - start;
    // Where the segment crosses one of the six face planes: the ends of the pieces (at most 6 inside).
    std::array<btScalar, 8> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (along[axis] == 0) continue;
        for (const btScalar plane : {-halfExtents[axis], halfExtents[axis]}) {
            const btScalar t = (plane - start[axis]) / along[axis];
            if (t > 0 && t < 1) insertInOrder(cuts, count, t);
        }
    }
    cuts[count++] = 1;

    btScalar bestT = 0;
    btScalar best = BT_LARGE_FLOAT;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const btScalar from = cuts[i], to = cuts[i + 1];
        const btVector3 middle = start + along * ((from + to) * btScalar(0.5));
        // On this piece the squared distance is the sum, over the axes the segment is outside of, of
        // (start + t along - face)^2: a parabola in t, lowest where its slope is zero.
        btScalar slope = 0, curvature = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int side = sideOf(middle[axis], halfExtents[axis]);
            if (side == 0) continue;
            const btScalar offset = start[axis] - btScalar(side) * halfExtents[axis];
            slope += offset * along[axis];
            curvature += along[axis] * along[axis];
        }
        const btScalar t = curvature > 0 ? std::clamp(-slope / curvature, from, to) : from;
        const btVector3 p = start + along * t;
        const btScalar d2 = (p - clampedToBox(p, halfExtents)).length2();
        if (d2 < best) {
            best = d2;
            bestT = t;
        }
        if (best == 0) break;
    }
    SegmentBoxClosest closest;
    closest.onSegment = start + along * bestT;
    closest.onBox = clampedToBox(closest.onSegment, halfExtents);
    closest.distanceSquared = best;
    return closest;
}

}  // namespace ef::physics_detail
