#pragma once
// The closest points of a line segment and a solid box: what a capsule (a segment grown by its radius) or a
// sphere (a segment of no length) needs to meet a box without iterating.

#include <LinearMath/btVector3.h>

namespace ef::physics_detail {

struct SegmentBoxClosest {
    btVector3 onSegment{0, 0, 0};  // in the box's frame
    btVector3 onBox{0, 0, 0};      // in the box's frame; the same point when the segment meets the box
    btScalar distanceSquared = 0;  // square metres; 0 when the segment touches or enters the box
};

// The closest points of the segment from `start` to `end` and the box of `halfExtents` (metres) centred at
// the origin along the axes, both given in the box's frame. Exact: the squared distance along the segment
// is convex and piecewise quadratic, so each piece between the places where the segment crosses a face's
// plane is minimised in closed form.
SegmentBoxClosest closestOfSegmentAndBox(const btVector3& start, const btVector3& end,
                                         const btVector3& halfExtents);

}  // namespace ef::physics_detail
