#pragma once
// ShockRing: a ring racing outward over the ground and fading, on an entity whose renderer draws a ring of
// outer radius 1 (the "ring" mesh shape). Play() shows it at `startRadius`; over `seconds` it grows to
// `endRadius`, fast at first and slowing, while its colour fades to nothing; then it hides again. Its
// renderer is off between plays.

#include "platform/core/Component.h"

namespace ef {

class ShockRing : public ComponentOf<ShockRing> {
public:
    static void describe(TypeBuilder<ShockRing>& type);

    float startRadius = 0.4f;  // metres
    float endRadius = 4.5f;    // metres
    float seconds = 0.4f;
    Vec4 colour{1.0f, 0.9f, 0.55f, 0.85f};  // at the start; alpha fades to 0

    void Play();
    bool playing() const { return playing_; }

    void onStart() override;
    void onUpdate(float frameSeconds) override;

private:
    void show(float share);  // the ring a share 0..1 of the way through its play
    void hide();

    float age_ = 0.0f;
    bool playing_ = false;
};

}  // namespace ef
