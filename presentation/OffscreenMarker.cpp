/*
 * Hands its object to the tracker once, at the start; if there is no main camera then, Instance
 * returns null and the object stays untracked.
 */
#include "presentation/OffscreenMarker.h"

#include "platform/render/Texture.h"
#include "presentation/OffscreenMarkersCameraScript.h"

void OffscreenMarker::describe(ef::TypeBuilder<OffscreenMarker>& t) {
    t.name("OffscreenMarker");
    t.field("Arrow", &OffscreenMarker::Arrow);
    t.field("Color", &OffscreenMarker::Color);
}

void OffscreenMarker::onStart() {
    if (OffscreenMarkersCameraScript* tracker = OffscreenMarkersCameraScript::Instance(world())) {
        tracker->Register(*this);
    }
}
