/*
 * Hands an entering object tagged Enemy to knockOutEnemy with the at-wall setting.
 */
#include "match/OutColiderWall.h"

#include "match/KnockOut.h"
#include "platform/core/Entity.h"

void OutColiderWall::onTriggerBegin(const ef::Contact& contact) {
    if (contact.other && contact.other->hasTag("Enemy")) knockOutEnemy(*contact.other, knockout::kAtWall);
}
