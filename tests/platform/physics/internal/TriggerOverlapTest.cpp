// A trigger pair tested for overlap decides "touching" as Bullet's contact manifold did, away from the
// boundary, for every kind of convex shape and a compound; a pair with a triangle mesh keeps Bullet's
// manifold. The boundary: the overlap test says touching within the touching distance for every pair, while
// Bullet's manifolds start at that distance for some pairs (a convex test) and only at contact for others
// (two spheres, two boxes).

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/internal/CollisionDispatcher.h"
#include "platform/physics/internal/ObjectInfo.h"
#include "platform/physics/internal/Touching.h"

namespace {

using ef::physics_detail::CollisionDispatcher;
using ef::physics_detail::kTouchDistance;
using ef::physics_detail::ObjectInfo;

enum class Kind { Sphere, Capsule, Box, Hull, Compound };

std::unique_ptr<btCollisionShape> shapeOf(Kind kind, std::vector<std::unique_ptr<btCollisionShape>>& parts) {
    switch (kind) {
        case Kind::Sphere:
            return std::make_unique<btSphereShape>(0.4f);
        case Kind::Capsule:
            return std::make_unique<btCapsuleShape>(0.3f, 1.0f);
        case Kind::Box: {
            auto box = std::make_unique<btBoxShape>(btVector3(0.6f, 0.3f, 0.9f));
            box->setMargin(0);  // sharp, as both tests then see it
            return box;
        }
        case Kind::Hull: {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const btVector3& p : {btVector3(0, 0.8f, 0), btVector3(0.7f, -0.3f, 0.1f),
                                       btVector3(-0.5f, -0.3f, 0.6f), btVector3(-0.2f, -0.3f, -0.7f)})
                hull->addPoint(p);
            return hull;
        }
        case Kind::Compound: {
            auto compound = std::make_unique<btCompoundShape>();
            for (const btScalar x : {btScalar(-0.5), btScalar(0.5)}) {
                auto piece = std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f));
                piece->setMargin(0);
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, 0)),
                                        piece.get());
                parts.push_back(std::move(piece));
            }
            return compound;
        }
    }
    return nullptr;
}

// Two objects, the first a trigger, in a world with our dispatcher or Bullet's.
class TriggerWorld {
public:
    explicit TriggerWorld(bool ours)
        : dispatcher_(ours ? std::make_unique<CollisionDispatcher>(&configuration_)
                           : std::make_unique<btCollisionDispatcher>(&configuration_)),
          world_(dispatcher_.get(), &broadphase_, &configuration_) {
        triggerInfo_.trigger = true;
    }

    // Ours: whether the overlap test found the two touching. Bullet's: whether a manifold point is within
    // the touching distance.
    bool touching(const btCollisionShape& trigger, const btTransform& triggerPose,
                  const btCollisionShape& other, const btTransform& otherPose) {
        btCollisionObject a, b;
        a.setCollisionShape(const_cast<btCollisionShape*>(&trigger));
        a.setWorldTransform(triggerPose);
        a.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        a.setUserPointer(&triggerInfo_);
        b.setCollisionShape(const_cast<btCollisionShape*>(&other));
        b.setWorldTransform(otherPose);
        b.setUserPointer(&otherInfo_);
        world_.addCollisionObject(&a);
        world_.addCollisionObject(&b);
        world_.performDiscreteCollisionDetection();
        btScalar closest = BT_LARGE_FLOAT;
        for (int m = 0; m < dispatcher_->getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                closest = std::min(closest, manifold->getContactPoint(p).getDistance());
        }
        bool touch = closest <= kTouchDistance;
        if (auto* mine = dynamic_cast<CollisionDispatcher*>(dispatcher_.get())) {
            for (const auto* overlap : mine->triggerOverlaps().all())
                touch = touch || !overlap->touching().empty();
        }
        world_.removeCollisionObject(&a);
        world_.removeCollisionObject(&b);
        return touch;
    }
    int manifolds() const { return dispatcher_->getNumManifolds(); }

    // The distance of the two shapes' surfaces by Bullet's closest-point query (metres, negative when they
    // overlap; large when farther than 10 cm).
    btScalar gap(const btCollisionShape& trigger, const btTransform& triggerPose,
                 const btCollisionShape& other, const btTransform& otherPose) {
        btCollisionObject a, b;
        a.setCollisionShape(const_cast<btCollisionShape*>(&trigger));
        a.setWorldTransform(triggerPose);
        b.setCollisionShape(const_cast<btCollisionShape*>(&other));
        b.setWorldTransform(otherPose);
        struct Nearest : btCollisionWorld::ContactResultCallback {
            btScalar distance = BT_LARGE_FLOAT;
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                distance = std::min(distance, point.getDistance());
                return 0;
            }
        } nearest;
        nearest.m_closestDistanceThreshold = 0.1f;
        world_.contactPairTest(&a, &b, nearest);
        return nearest.distance;
    }

private:
    btDefaultCollisionConfiguration configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    ObjectInfo triggerInfo_, otherInfo_;
};

btQuaternion randomRotation(std::mt19937& random) {
    std::normal_distribution<btScalar> n(0, 1);
    return btQuaternion(n(random), n(random), n(random), n(random)).normalized();
}

TEST(TriggerOverlap, DecidesTouchingAsBulletsManifoldDoesAwayFromTheBoundary) {
    constexpr std::array kinds{Kind::Sphere, Kind::Capsule, Kind::Box, Kind::Hull, Kind::Compound};
    std::mt19937 random(5);
    std::uniform_real_distribution<btScalar> spread(-1.6f, 1.6f);
    TriggerWorld ours(true), bullets(false);
    for (const Kind triggerKind : kinds) {
        for (const Kind otherKind : kinds) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(triggerKind) << " with " << static_cast<int>(otherKind));
            std::vector<std::unique_ptr<btCollisionShape>> parts;
            const auto trigger = shapeOf(triggerKind, parts);
            const auto other = shapeOf(otherKind, parts);
            int touches = 0, apart = 0, differentFromManifold = 0;
            for (int i = 0; i < 800; ++i) {
                const btTransform triggerPose(randomRotation(random), btVector3(0, 0, 0));
                const btTransform otherPose(randomRotation(random),
                                            btVector3(spread(random), spread(random), spread(random)));
                const btScalar gap = bullets.gap(*trigger, triggerPose, *other, otherPose);
                // From contact to the touching distance (and a few millimetres either side) either answer is
                // right.
                if (gap > -0.003f && gap < kTouchDistance + 0.003f) continue;
                const bool expected = gap <= 0;
                const bool answer = ours.touching(*trigger, triggerPose, *other, otherPose);
                EXPECT_EQ(answer, expected) << "placement " << i << ", gap " << gap << " m";
                if (bullets.touching(*trigger, triggerPose, *other, otherPose) != answer)
                    ++differentFromManifold;
                ++(expected ? touches : apart);
            }
            // Bullet's manifold gave the same answer (it misses an overlap of two boxes now and then).
            EXPECT_LE(differentFromManifold, (touches + apart) / 100);
            // The placements give both answers often enough to mean something.
            EXPECT_GT(touches, 20);
            EXPECT_GT(apart, 20);
        }
    }
}

TEST(TriggerOverlap, KeepsNoManifoldForConvexShapesButBulletsOwnForATriangleMesh) {
    TriggerWorld ours(true);
    btSphereShape ball(0.5f);
    const btTransform at(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0));
    EXPECT_TRUE(ours.touching(ball, at, ball, btTransform::getIdentity()));
    EXPECT_EQ(ours.manifolds(), 0);

    // A ground of two triangles: a trigger sphere resting in it is told by Bullet's manifold.
    btTriangleMesh triangles;
    triangles.addTriangle(btVector3(-5, 0, -5), btVector3(5, 0, -5), btVector3(-5, 0, 5));
    triangles.addTriangle(btVector3(5, 0, -5), btVector3(5, 0, 5), btVector3(-5, 0, 5));
    btBvhTriangleMeshShape ground(&triangles, true);
    EXPECT_TRUE(ours.touching(ball, at, ground, btTransform::getIdentity()));
    EXPECT_FALSE(ours.touching(ball, btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0)), ground,
                               btTransform::getIdentity()));
}

}  // namespace
