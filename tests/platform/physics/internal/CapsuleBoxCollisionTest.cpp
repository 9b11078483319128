// The closed-form capsule-against-box contact gives what Bullet's general convex test gives on the same pair
// (a box with no margin, so that both see the same sharp box): the same separation and normal.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <optional>
#include <random>

#include "platform/physics/internal/CollisionDispatcher.h"

namespace {

// A contact as the box sees it.
struct Touch {
    btScalar separation = 0;      // metres, negative when overlapping
    btVector3 outOfBox{0, 0, 0};  // unit normal from the box towards the capsule
};

// A collision world holding one capsule and one box, with our dispatcher or Bullet's.
class PairWorld {
public:
    explicit PairWorld(bool ours)
        : dispatcher_(ours ? std::make_unique<ef::physics_detail::CollisionDispatcher>(&configuration_)
                           : std::make_unique<btCollisionDispatcher>(&configuration_)),
          world_(dispatcher_.get(), &broadphase_, &configuration_) {}

    std::optional<Touch> touch(const btCollisionShape& capsule, const btTransform& capsulePose,
                               const btCollisionShape& box, const btTransform& boxPose, bool boxFirst) {
        btCollisionObject capsuleObject, boxObject;
        capsuleObject.setCollisionShape(const_cast<btCollisionShape*>(&capsule));
        capsuleObject.setWorldTransform(capsulePose);
        capsuleObject.setCollisionFlags(0);  // a moving object: Bullet pairs it with the static box
        boxObject.setCollisionShape(const_cast<btCollisionShape*>(&box));
        boxObject.setWorldTransform(boxPose);
        world_.addCollisionObject(boxFirst ? &boxObject : &capsuleObject);
        world_.addCollisionObject(boxFirst ? &capsuleObject : &boxObject);
        world_.performDiscreteCollisionDetection();
        std::optional<Touch> found;
        for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
            if (manifold->getNumContacts() == 0) continue;
            const btManifoldPoint& point = manifold->getContactPoint(0);
            const bool capsuleIsA = manifold->getBody0() == &capsuleObject;
            found = Touch{point.getDistance(), capsuleIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB};
        }
        world_.removeCollisionObject(&capsuleObject);
        world_.removeCollisionObject(&boxObject);
        return found;
    }

private:
    btDefaultCollisionConfiguration configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
};

btQuaternion randomRotation(std::mt19937& random) {
    std::normal_distribution<btScalar> n(0, 1);
    btQuaternion q(n(random), n(random), n(random), n(random));
    return q.normalized();
}

std::unique_ptr<btCapsuleShape> capsuleAlong(int axis, btScalar radius, btScalar height) {
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
    return std::make_unique<btCapsuleShape>(radius, height);
}

TEST(CapsuleBoxCollision, AgreesWithBulletsConvexTestOnASharpBox) {
    std::mt19937 random(11);
    std::uniform_real_distribution<btScalar> unit(0, 1);
    PairWorld ours(true), bullets(false);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        const btScalar radius = 0.1f + 0.5f * unit(random);
        const auto capsule = capsuleAlong(i % 3, radius, 2.0f * unit(random));
        btBoxShape box(btVector3(0.2f + 3 * unit(random), 0.2f + unit(random), 0.2f + 3 * unit(random)));
        box.setMargin(0);
        const btTransform boxPose(i % 2 ? randomRotation(random) : btQuaternion::getIdentity(),
                                  btVector3(0, -0.5f, 0));
        // Somewhere over the box or beside it, within reach of its surface.
        const btVector3 half = box.getHalfExtentsWithMargin();
        const btVector3 local((2 * unit(random) - 1) * (half.x() + 1),
                              (2 * unit(random) - 1) * (half.y() + 1.5f),
                              (2 * unit(random) - 1) * (half.z() + 1));
        const btTransform capsulePose(i % 5 ? randomRotation(random) : btQuaternion::getIdentity(),
                                      boxPose(local));
        const bool boxFirst = i % 7 < 3;
        const std::optional<Touch> a = ours.touch(*capsule, capsulePose, box, boxPose, boxFirst);
        const std::optional<Touch> b = bullets.touch(*capsule, capsulePose, box, boxPose, boxFirst);
        if (!a || !b) {
            // Only a pair at the edge of the breaking distance may be kept by one and not the other.
            const std::optional<Touch>& kept = a ? a : b;
            if (kept) {
                EXPECT_GT(kept->separation, 0.015f) << i;
            }
            continue;
        }
        ++compared;
        EXPECT_NEAR(a->separation, b->separation, 2e-3f) << i;
        // The normal is settled only where the closest points are apart (not for a capsule reaching in).
        if (a->separation > -radius + 0.01f) {
            EXPECT_GT(a->outOfBox.dot(b->outOfBox), 0.995f) << i;
        }
    }
    EXPECT_GT(compared, 500);  // the placements reach the box often enough to mean something
}

TEST(CapsuleBoxCollision, ACharacterStandingOnAFloorTouchesAtItsLowestPoint) {
    PairWorld ours(true);
    btCapsuleShape capsule(0.35f, 1.1f);
    btBoxShape floor(btVector3(20, 0.5f, 20));
    const btTransform floorPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
    // Sunk 1 mm, then hovering 5 mm: a resting body and one about to land.
    for (const btScalar gap : {btScalar(-0.001), btScalar(0.005)}) {
        const btTransform pose(btQuaternion::getIdentity(), btVector3(1.3f, 0.9f + gap, -2));
        for (const bool boxFirst : {false, true}) {
            const std::optional<Touch> t = ours.touch(capsule, pose, floor, floorPose, boxFirst);
            ASSERT_TRUE(t);
            EXPECT_NEAR(t->separation, gap, 1e-5f);
            EXPECT_NEAR(t->outOfBox.y(), 1, 1e-6f);
        }
    }
}

}  // namespace
