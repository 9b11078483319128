#pragma once
// A touch-drag walking controller: while the primary pointer is held the character walks along its own
// forward, faster the further the pointer has been dragged from where it went down, through the character
// controller on the same object, and it is kept at height 0. It never turns the character and does not
// look at the match.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ef {
class CharacterController;
}  // namespace ef

class PlayerMovement : public ef::ComponentOf<PlayerMovement> {
public:
    static void describe(ef::TypeBuilder<PlayerMovement>& t);

    // Scaled drag distance per metre per second of walking speed.
    static constexpr float kDragPerSpeed = 50000.0f;
    // Fastest walk, metres per second.
    static constexpr float kMaxSpeed = 7.0f;

    float speed = 6.0f;      // walking speed, metres per second; recomputed every held frame
    float jumpSpeed = 8.0f;  // not read by this controller
    bool moove = true;       // movement is applied only while true

    // Takes the character controller of this object.
    void onStart() override;
    // Reads the drag, walks and holds the height.
    void onUpdate(float frameSeconds) override;

private:
    ef::Vec3 moveDirection{0.0f};                 // this frame's velocity, metres per second
    ef::Ref<ef::CharacterController> controller;  // the character controller on this object
    ef::Vec3 firsttouchpos{0.0f};                 // the scaled press point
    ef::Vec3 lasttouchpos{0.0f};                  // the scaled current point
};
