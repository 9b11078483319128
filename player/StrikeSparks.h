#pragma once
// Sparks where the tool's strike hits: on a tool's strike detector, it bursts its emitter once for each
// enemy the open strike window hits (however many physics steps keep hitting it), in the colour of the
// tool as it is drawn at that moment. Presentation only: nothing of the strike changes.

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
    float lift = 0.45f;                   // share of the way from the tool's colour to white (sparks glow)

    // Called by the detector for every enemy its box hits.
    void onHit(ef::Entity& enemy);

    void onFixedUpdate(float stepSeconds) override;

private:
    std::vector<ef::Ref<ef::Entity>> struck_;  // enemies already sparked in the open window
    ef::Ref<ScalpeUpObject> detector_;
};
