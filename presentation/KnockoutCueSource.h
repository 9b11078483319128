#pragma once
// KnockoutCueSource: on a knock-out's debris; as it bursts, it asks the camera's KnockoutEdgeCues for a cue
// at the screen edge, in case the camera did not see where it happened.

#include "platform/core/Component.h"

class KnockoutCueSource : public ef::ComponentOf<KnockoutCueSource> {
public:
    static void describe(ef::TypeBuilder<KnockoutCueSource>& t);

    float lift = 0.9f;  // metres above the debris' origin (an enemy's feet) the cue points at: its body

    void onStart() override;
};
