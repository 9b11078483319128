/*
 * Turns the length of a pointer drag into walking speed and moves the object along its own
 * forward. Each frame updates the press point, then the current point and the speed, then moves
 * and finally resets the height.
 */
#include "player/PlayerMovement.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

void PlayerMovement::describe(ef::TypeBuilder<PlayerMovement>& t) {
    t.name("PlayerMovement");
    t.field("speed", &PlayerMovement::speed);
    t.field("jumpSpeed", &PlayerMovement::jumpSpeed);
    t.field("moove", &PlayerMovement::moove);
}

void PlayerMovement::onStart() {
    controller = entity().getComponent<ef::CharacterController>();
}

void PlayerMovement::onUpdate(float frameSeconds) {
    const ef::Input& input = world().input();
    const bool held = input.pointerHeld();
    if (const ef::Camera* camera = ef::Camera::main(world())) {
        const float cameraZ = camera->transform().position().z;
        // Both points are pixel positions put through the viewport-to-screen scaling once more, so the drag
        // distance grows with the square of the screen size; only their x and y differ.
        if (input.pointerPressedThisFrame()) {
            // Stored before the held branch below, so on the press frame both points agree and the
            // speed starts at 0.
            firsttouchpos = ef::Vec3(input.pointerPosition(), 0.0f);
            firsttouchpos = camera->viewportToScreenPoint(firsttouchpos);
            firsttouchpos.z = cameraZ;
        }
        if (held) {
            lasttouchpos = ef::Vec3(input.pointerPosition(), 0.0f);
            lasttouchpos.z = cameraZ;
            lasttouchpos = camera->viewportToScreenPoint(lasttouchpos);
            // A scaled distance of 200000 gives 4 metres per second; from 350000 on the cap of 7
            // applies.
            speed = std::min(glm::distance(firsttouchpos, lasttouchpos) / kDragPerSpeed, kMaxSpeed);
        }
    }

    ef::Transform& pose = transform();
    moveDirection = pose.forward() * speed;
    if (held && moove && controller) controller->move(moveDirection * frameSeconds);

    const ef::Vec3 at = pose.position();
    // Done after the move, which may have changed the height, and written only when there is
    // something to correct.
    if (at.y != 0.0f) pose.setPosition({at.x, 0.0f, at.z});
}
