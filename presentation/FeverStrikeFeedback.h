#pragma once
// The fever strike made unmistakable: on the player, it watches for a fever strike to begin and then
// shakes the main camera, flashes the picture, bursts the carried tool's fever effect, throws a radial
// burst of sparks out from the player and sends a shock ring over the ground. Presentation only: it reads
// the strike's state and changes nothing the match reads.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class ParticleEmitter;
class ShockRing;
}  // namespace ef

class Player;

class FeverStrikeFeedback : public ef::ComponentOf<FeverStrikeFeedback> {
public:
    static void describe(ef::TypeBuilder<FeverStrikeFeedback>& t);

    ef::Ref<Player> player;              // whose strikes to watch
    ef::Ref<ef::ParticleEmitter> burst;  // the radial burst, played as a fever strike begins
    ef::Ref<ef::ShockRing> ring;         // the shock ring, played with it
    float shakeAmplitude = 0.12f;        // metres
    float shakeSeconds = 0.25f;

    void onUpdate(float frameSeconds) override;

private:
    bool wasFever_ = false;
};
