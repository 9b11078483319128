/*
 * Once, as it starts, asks the main camera's KnockoutEdgeCues for a cue at a point `lift` above
 * its own position; without that component on the camera, it does nothing.
 */
#include "presentation/KnockoutCueSource.h"

#include "platform/core/Entity.h"
#include "presentation/KnockoutEdgeCues.h"

void KnockoutCueSource::describe(ef::TypeBuilder<KnockoutCueSource>& t) {
    t.name("KnockoutCueSource");
    t.field("lift", &KnockoutCueSource::lift);
}

void KnockoutCueSource::onStart() {
    if (KnockoutEdgeCues* cues = KnockoutEdgeCues::Instance(world()))
        cues->showFor(transform().position() + ef::Vec3(0.0f, lift, 0.0f));
}
