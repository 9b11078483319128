#include "enemies/GlovesAnimationPlay.h"

#include "platform/animation/ClipPlayer.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace {
bool isPlayer(const ef::Contact& contact) {
    return contact.other && contact.other->hasTag("MainPlayer");
}
}  // namespace

void GlovesAnimationPlay::describe(ef::TypeBuilder<GlovesAnimationPlay>& t) {
    t.name("GlovesAnimationPlay");
    t.field("Im", &GlovesAnimationPlay::Im);
}

void GlovesAnimationPlay::onTriggerBegin(const ef::Contact& contact) {
    if (!isPlayer(contact)) return;
    for (const ef::Ref<ef::ClipPlayer>& player : Im) {
        if (player) player->play();
    }
    moveBy(-kSinkDepth);
}

void GlovesAnimationPlay::onTriggerEnd(const ef::Contact& contact) {
    if (!isPlayer(contact)) return;
    moveBy(kSinkDepth);
}

void GlovesAnimationPlay::moveBy(float dy) {
    // From the current position, not a stored rest height: a pad left while still sinking rises from where
    // it got to, and so ends a little above where it started.
    ef::Transform& own = transform();
    world().module<ef::TweenSystem>().moveTo(own, own.position() + ef::Vec3(0.0f, dy, 0.0f), kSinkSeconds);
}
