#pragma once
// Sparks where the tool's strike hits: on a tool's strike detector, it bursts its emitter once for each
// enemy the open strike window hits (however many physics steps keep hitting it), in the colour of the
// tool as it is drawn at that moment, flung up and back off the enemy's struck side. Presentation only:
// nothing of the strike changes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

namespace ef {
class ParticleEmitter;
class Renderer;
}  // namespace ef

class ScalpeUpObject;

class StrikeSparks : public ef::ComponentOf<StrikeSparks> {
public:
    static void describe(ef::TypeBuilder<StrikeSparks>& t);

    ef::Ref<ef::ParticleEmitter> sparks;  // the burst, placed and aimed at each hit
    ef::Ref<ef::Renderer> tool;           // the tool's mesh: its material colour tints the sparks
    float lift = 0.15f;  // share of the way to white after the tool's colour is brought to full brightness

    // Called by the detector for every enemy its box hits.
    void onHit(ef::Entity& enemy);
    // The sparks' colour for a tool drawn in `toolColour`.
    ef::Vec4 sparkColour(ef::Vec4 toolColour) const;

    void onFixedUpdate(float stepSeconds) override;

private:
    std::vector<ef::Ref<ef::Entity>> struck_;  // enemies already sparked in the open window
    ef::Ref<ScalpeUpObject> detector_;
};
