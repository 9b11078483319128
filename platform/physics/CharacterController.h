#pragma once
// CharacterController: a capsule (axis along y) that game code moves with move(); it collides and slides
// along whatever solid collider it meets, climbs steps up to `stepOffset`, and walks slopes up to
// `slopeLimit`. It is not pushed by the simulation, but it counts as a moving collider: it enters
// triggers and dynamic bodies are pushed out of its way.

#include "platform/physics/Collider.h"

namespace ef {

class CharacterController : public ColliderOf<CharacterController> {
public:
    static void describe(TypeBuilder<CharacterController>& type);

    // Capsule centre relative to the entity's origin, metres.
    Vec3 center() const { return center_; }
    void setCenter(Vec3 offset);
    // Metres.
    float radius() const { return radius_; }
    void setRadius(float metres);
    // Full capsule height including caps, metres.
    float height() const { return height_; }
    void setHeight(float metres);

    float slopeLimit = 45.0f;  // steepest walkable slope, degrees from horizontal
    float stepOffset = 0.3f;   // highest step climbed without jumping, metres
    float skinWidth = 0.01f;   // gap kept from surfaces, metres

    // Moves by `delta` (world space, metres) at once, sliding along what it hits, and updates the transform.
    void move(Vec3 delta);
    // Whether the last move ended standing on a walkable surface.
    bool isGrounded() const { return grounded_; }
    // The displacement the last move actually made, metres.
    Vec3 lastMotion() const { return lastMotion_; }

    Aabb worldBounds() const override;
    ColliderShape shape(Vec3 worldScale) const override;

protected:
    bool canMoveWithRigidbody() const override { return false; }

private:
    Vec3 center_{0.0f, 1.0f, 0.0f};  // scene field "center"
    float radius_ = 0.5f;            // scene field "radius"
    float height_ = 2.0f;            // scene field "height"
    bool grounded_ = false;
    Vec3 lastMotion_{0.0f};
};

}  // namespace ef
