#pragma once
// KnockoutEdgeCues: on the main camera's object, it answers a knock-out the camera did not see with a cue
// at the screen edge where it happened: a copy of `cue` (an interface element with an EdgeCue) under
// `canvas`, centred where an off-screen marker's arrow would point at the spot, its "+1" just inside. A
// knock-out in view shows its own dust and debris and gets no cue. The debris of each knock-out asks for
// it as it bursts (KnockoutCueSource).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace ef {
class Camera;
class Entity;
class World;
}  // namespace ef

class KnockoutEdgeCues : public ef::ComponentOf<KnockoutEdgeCues> {
public:
    static void describe(ef::TypeBuilder<KnockoutEdgeCues>& t);

    // The cues of the main camera's object, or null (no main camera, or no cues on it).
    static KnockoutEdgeCues* Instance(ef::World& world);

    ef::PrefabPtr cue;            // the element shown at the edge (rect transform and EdgeCue at its root)
    ef::Ref<ef::Entity> canvas;   // where the copies go
    ef::Ref<ef::Camera> _camera;  // the view the cues answer to; the main camera when left empty

    // Shows a cue for a knock-out at `where` (world, metres) unless the camera sees that spot. Returns the
    // cue shown, or null.
    ef::Entity* showFor(ef::Vec3 where);

private:
    // Whether `where` projects inside the camera's picture, in front of it.
    bool inView(const ef::Camera& camera, ef::Vec3 where) const;

    bool warned_ = false;  // about a missing camera, canvas or cue: once, not at every knock-out
};
