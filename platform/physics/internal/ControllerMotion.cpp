// Collide-and-slide motion of character controllers: up by the step height, across with sliding, then
// down again, each leg a swept capsule that stops a skin width short of what it meets.

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/internal/Simulation.h"

namespace ef::physics_detail {

namespace {

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                  const btVector3& motion)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(motion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self_) return false;
        const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
        if (!info || info->trigger) return false;  // triggers never block
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces the motion leaves or runs along do not block it.
        if (normal.dot(motion_) > -1e-6f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 motion_;
};

}  // namespace

std::optional<Simulation::SweepHit> Simulation::sweep(const btConvexShape& shape,
                                                      const btCollisionObject* self, Vec3 from,
                                                      Vec3 motion) const {
    const btTransform start(btQuaternion::getIdentity(), toBt(from));
    const btTransform end(btQuaternion::getIdentity(), toBt(from + motion));
    SweepCallback callback(start.getOrigin(), end.getOrigin(), self, toBt(motion));
    dynamics_->convexSweepTest(&shape, start, end, callback, 0.0f);
    if (!callback.hasHit()) return std::nullopt;
    return SweepHit{callback.m_closestHitFraction, glm::normalize(toEf(callback.m_hitNormalWorld))};
}

Vec3 Simulation::slide(const btConvexShape& shape, const btCollisionObject* self, Vec3 from, Vec3 motion,
                       float skin, float minWalkableNormalY, bool& grounded) const {
    constexpr int kMaxLegs = 4;  // hit, slide, slide into a corner, give up
    Vec3 position = from;
    Vec3 remaining = motion;
    for (int leg = 0; leg < kMaxLegs; ++leg) {
        const float length = glm::length(remaining);
        if (length < 1e-6f) break;
        const std::optional<SweepHit> hit = sweep(shape, self, position, remaining);
        if (!hit) {
            position += remaining;
            break;
        }
        const Vec3 direction = remaining / length;
        const float travel = std::max(0.0f, hit->fraction * length - skin);
        position += direction * travel;
        const Vec3 n = hit->normal;
        if (n.y >= minWalkableNormalY) grounded = true;
        Vec3 rest = direction * (length - travel);
        rest -= n * glm::dot(rest, n);
        // A steep wall never lifts the character; only walkable ground turns motion upwards.
        if (n.y < minWalkableNormalY && rest.y > 0.0f && motion.y <= 0.0f) rest.y = 0.0f;
        if (glm::dot(rest, motion) <= 0.0f) break;  // never slide back against the intended motion
        remaining = rest;
    }
    return position;
}

Simulation::ControllerMove Simulation::moveController(CharacterController& controller, Vec3 delta) {
    syncTopology();
    const Transform& t = controller.transform();
    ColliderRecord* record = Access::record(controller);
    const Vec3 offset = t.rotation() * (record ? record->geometry.center : controller.center());
    const Vec3 start = t.position() + offset;
    if (!record || !std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        return ControllerMove{t.position(), controller.isGrounded()};
    }
    const float radius = std::max(record->geometry.radius, 1e-3f);
    const float height = std::max(record->geometry.height, 2.0f * radius);
    const btCapsuleShape shape(radius, height - 2.0f * radius);
    const btCollisionObject* self = record->object.get();
    const float skin = std::max(controller.skinWidth, 1e-4f);
    const float slope = std::clamp(controller.slopeLimit, 0.0f, 90.0f);
    const float minWalkableNormalY = math::cos(glm::radians(slope)) - 1e-4f;

    bool grounded = false;
    Vec3 position = start;
    const Vec3 across(delta.x, 0.0f, delta.z);
    const bool movesAcross = glm::length(across) > 1e-6f;
    const float stepHeight =
        controller.isGrounded() && movesAcross ? std::max(controller.stepOffset, 0.0f) : 0.0f;

    // Up: the requested rise plus the step height, as far as the ceiling allows.
    const float rise = std::max(delta.y, 0.0f) + stepHeight;
    float stepClimbed = 0.0f;
    if (rise > 0.0f) {
        bool ignored = false;
        const Vec3 raised = slide(shape, self, position, Vec3(0.0f, rise, 0.0f), skin, 2.0f, ignored);
        stepClimbed = std::clamp(raised.y - position.y - std::max(delta.y, 0.0f), 0.0f, stepHeight);
        position = raised;
    }
    // Across, sliding along walls.
    if (movesAcross) position = slide(shape, self, position, across, skin, minWalkableNormalY, grounded);
    // Down: give back the step height and make the requested fall; stop on walkable ground.
    const float fall = stepClimbed + std::max(-delta.y, 0.0f);
    if (fall > 0.0f) {
        const Vec3 down(0.0f, -fall, 0.0f);
        const std::optional<SweepHit> hit = sweep(shape, self, position, down);
        if (!hit) {
            position += down;
        } else {
            const float travel = std::max(0.0f, hit->fraction * fall - skin);
            position.y -= travel;
            if (hit->normal.y >= minWalkableNormalY) {
                grounded = true;
            } else {
                // Too steep to stand on: slide down along it with what is left of the fall.
                position = slide(shape, self, position, Vec3(0.0f, -(fall - travel), 0.0f), skin,
                                 minWalkableNormalY, grounded);
            }
        }
    }
    return ControllerMove{position - offset, grounded};
}

}  // namespace ef::physics_detail
