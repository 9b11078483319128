/*
 * Names the component and its body field for scenes, and hands the ball to physics on a MainPlayer
 * trigger contact.
 */
#include "enemies/BallThrow.h"

#include <string>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

void BallThrow::describe(ef::TypeBuilder<BallThrow>& t) {
    t.name("BallThrow");
    t.field("_rbody", &BallThrow::_rbody);
}

void BallThrow::onTriggerBegin(const ef::Contact& contact) {
    if (!contact.other || !contact.other->hasTag("MainPlayer")) return;
    ef::log::debug("Tag\t" + contact.other->tag(), &entity());
    // Entering again only repeats the same setting, so no released flag is needed.
    if (_rbody) _rbody->setKinematic(false);
}
