#pragma once
// Lays copies of a template out at the points of the Pattern on its entity, once, before its first frame
// (after the Pattern's own start, so it must come after the Pattern on the entity): point (x, y) goes to
// x × `across` + y × `up` in the entity's local space. Decoration only; the copies are children of it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"

class PatternLayout : public ef::ComponentOf<PatternLayout> {
public:
    static void describe(ef::TypeBuilder<PatternLayout>& t);

    ef::PrefabPtr piece;                // the template placed at every point
    ef::Vec3 across{1.0f, 0.0f, 0.0f};  // local offset of one step in x, metres
    ef::Vec3 up{0.0f, 1.0f, 0.0f};      // local offset of one step in y, metres

    void onStart() override;
};
