#pragma once
// An out-of-bounds trigger wall: an enemy entering it is knocked out (no combo count).

#include "platform/core/Component.h"

class OutColiderWall : public ef::ComponentOf<OutColiderWall> {
public:
    static void describe(ef::TypeBuilder<OutColiderWall>& t) { t.name("OutColiderWall"); }
    void onTriggerBegin(const ef::Contact& contact) override;
};
