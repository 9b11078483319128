/*
 * Turns the entity a little on each update, scaled by the frame's length so that the speed does
 * not depend on the frame rate.
 */
#include "presentation/Spinner.h"

#include "platform/core/Entity.h"
#include "platform/core/Math.h"

void Spinner::describe(ef::TypeBuilder<Spinner>& t) {
    t.name("Spinner");
    t.field("degreesPerSecond", &Spinner::degreesPerSecond);
}

void Spinner::onUpdate(float frameSeconds) {
    ef::Transform& t = transform();
    // At 180 degrees per second, a frame of 0.02 s turns 3.6 degrees. Multiplying on the left
    // keeps the axis upright for a tilted entity.
    const ef::Quat turn = ef::angleAxis(glm::radians(degreesPerSecond * frameSeconds), ef::kWorldUp);
    t.setRotation(turn * t.rotation());
}
