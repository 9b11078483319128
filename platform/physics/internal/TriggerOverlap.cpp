#include "platform/physics/internal/TriggerOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/physics/internal/SegmentBox.h"
#include "platform/physics/internal/Touching.h"

namespace ef::physics_detail {

namespace {

bool isConvexOrConvexCompound(const btCollisionShape& shape) {
    if (shape.isConvex()) return true;
    if (!shape.isCompound()) return false;
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!compound.getChildShape(i)->isConvex()) return false;
    }
    return true;
}

// One convex part of an object's shape, where it stands.
struct Part {
    int index = -1;  // its compound child index, -1 when the shape is not a compound
    const btConvexShape* shape = nullptr;
    btTransform pose;
};

template <typename Visit>
void forEachPart(const btCollisionShape& shape, const btTransform& pose, Visit&& visit) {
    if (!shape.isCompound()) {
        visit(Part{-1, static_cast<const btConvexShape*>(&shape), pose});
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        visit(Part{i, static_cast<const btConvexShape*>(compound.getChildShape(i)),
                   pose * compound.getChildTransform(i)});
    }
}

// A sphere or a capsule as the segment its surface is grown from.
struct Swept {
    btVector3 start, end;
    btScalar radius = 0;
};

bool asSwept(const Part& part, Swept& swept) {
    const int type = part.shape->getShapeType();
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        swept = {part.pose.getOrigin(), part.pose.getOrigin(),
                 static_cast<const btSphereShape*>(part.shape)->getRadius()};
        return true;
    }
    if (type == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(part.shape);
        btVector3 halfAxis(0, 0, 0);
        halfAxis[capsule->getUpAxis()] = capsule->getHalfHeight();
        swept = {part.pose(-halfAxis), part.pose(halfAxis), capsule->getRadius()};
        return true;
    }
    return false;
}

bool sweptTouchesBox(const Swept& swept, const Part& box) {
    const btVector3 half = static_cast<const btBoxShape*>(box.shape)->getHalfExtentsWithMargin();
    const SegmentBoxClosest closest =
        closestOfSegmentAndBox(box.pose.invXform(swept.start), box.pose.invXform(swept.end), half);
    const btScalar reach = swept.radius + kTouchDistance;
    return closest.distanceSquared <= reach * reach;
}

// The largest gap between two boxes along the separating axes of boxes (their faces' normals and the
// crosses of their edges; metres): above zero they are apart, and the true distance is at least this.
btScalar boxesSeparation(const Part& a, const Part& b) {
    const btVector3 halfA = static_cast<const btBoxShape*>(a.shape)->getHalfExtentsWithMargin();
    const btVector3 halfB = static_cast<const btBoxShape*>(b.shape)->getHalfExtentsWithMargin();
    const btMatrix3x3& axesA = a.pose.getBasis();
    const btMatrix3x3& axesB = b.pose.getBasis();
    const btVector3 between = b.pose.getOrigin() - a.pose.getOrigin();
    btScalar largest = -BT_LARGE_FLOAT;
    const auto gapAlong = [&](const btVector3& axis) {
        const btScalar length = axis.length();
        if (length < btScalar(1e-6)) return;  // parallel edges: their cross is no axis
        btScalar reach = 0;
        for (int i = 0; i < 3; ++i) {
            reach += halfA[i] * btFabs(axesA.getColumn(i).dot(axis)) +
                     halfB[i] * btFabs(axesB.getColumn(i).dot(axis));
        }
        largest = std::max(largest, (btFabs(between.dot(axis)) - reach) / length);
    };
    for (int i = 0; i < 3; ++i) {
        gapAlong(axesA.getColumn(i));
        gapAlong(axesB.getColumn(i));
        for (int j = 0; j < 3; ++j) gapAlong(axesA.getColumn(i).cross(axesB.getColumn(j)));
    }
    return largest;
}

// The distance of two convex parts' surfaces by GJK on the shapes without their margins, when they are
// apart; false when their cores overlap.
bool gjkDistance(const Part& a, const Part& b, btScalar& distance) {
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = b.pose.getOrigin() - a.pose.getOrigin();
    if (!btGjkEpaSolver2::Distance(a.shape, a.pose, b.shape, b.pose, guess, results)) return false;
    distance = results.distance - a.shape->getMarginNonVirtual() - b.shape->getMarginNonVirtual();
    return true;
}

// Whether two convex parts are within the touching distance: in closed form for a sphere or capsule
// against a box, else by GJK on the shapes without their margins (no penetration depth is needed: cores
// that overlap touch). Two boxes are first told apart from overlapping by their separating axes: GJK on two
// sharp boxes that overlap face to face can stop at a wrong simplex and report them apart.
bool partsTouch(const Part& a, const Part& b) {
    Swept swept;
    if (b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE && asSwept(a, swept)) return sweptTouchesBox(swept, b);
    if (a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE && asSwept(b, swept)) return sweptTouchesBox(swept, a);
    if (a.shape->getShapeType() == BOX_SHAPE_PROXYTYPE && b.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btScalar separation = boxesSeparation(a, b);
        if (separation <= 0) return true;
        if (separation > kTouchDistance) return false;
        // Apart, but maybe closer than the axes can tell (across edges and corners): GJK measures it.
        btScalar distance = 0;
        return !gjkDistance(a, b, distance) || distance <= kTouchDistance;
    }
    btScalar distance = 0;
    return !gjkDistance(a, b, distance) || distance <= kTouchDistance;
}

bool boundsMeet(const Part& a, const Part& b) {
    btVector3 lowA, highA, lowB, highB;
    a.shape->getAabb(a.pose, lowA, highA);
    b.shape->getAabb(b.pose, lowB, highB);
    const btVector3 slack(kTouchDistance, kTouchDistance, kTouchDistance);
    return TestAabbAgainstAabb2(lowA - slack, highA + slack, lowB, highB);
}

}  // namespace

bool TriggerOverlap::handles(const btCollisionShape& a, const btCollisionShape& b) {
    return isConvexOrConvexCompound(a) && isConvexOrConvexCompound(b);
}

TriggerOverlap::TriggerOverlap(const btCollisionAlgorithmConstructionInfo& info,
                               const btCollisionObject& first, const btCollisionObject& second,
                               TriggerOverlaps& registry)
    : btCollisionAlgorithm(info), first_(first), second_(second), registry_(registry) {
    registry_.add(*this);
}

TriggerOverlap::~TriggerOverlap() {
    registry_.remove(*this);
}

void TriggerOverlap::processCollision(const btCollisionObjectWrapper* first,
                                      const btCollisionObjectWrapper* second, const btDispatcherInfo&,
                                      btManifoldResult*) {
    touching_.clear();
    const bool compounds =
        first->getCollisionShape()->isCompound() || second->getCollisionShape()->isCompound();
    forEachPart(*first->getCollisionShape(), first->getWorldTransform(), [&](const Part& a) {
        forEachPart(*second->getCollisionShape(), second->getWorldTransform(), [&](const Part& b) {
            if (compounds && !boundsMeet(a, b)) return;
            if (partsTouch(a, b)) touching_.emplace_back(a.index, b.index);
        });
    });
}

void TriggerOverlaps::add(TriggerOverlap& overlap) {
    overlap.slot_ = all_.size();
    all_.push_back(&overlap);
}

void TriggerOverlaps::remove(TriggerOverlap& overlap) {
    TriggerOverlap* last = all_.back();
    all_[overlap.slot_] = last;
    last->slot_ = overlap.slot_;
    all_.pop_back();
}

}  // namespace ef::physics_detail
