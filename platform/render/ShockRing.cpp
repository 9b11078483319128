/*
 * Runs a timed grow-and-fade by rewriting the entity's scale and its renderer's material colour.
 * Play() restarts the clock, and onUpdate() advances it until it reaches `seconds`, then switches
 * the renderer off.
 */
#include "platform/render/ShockRing.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace ef {

void ShockRing::describe(TypeBuilder<ShockRing>& type) {
    type.name("ShockRing");
    type.field("startRadius", &ShockRing::startRadius);
    type.field("endRadius", &ShockRing::endRadius);
    type.field("seconds", &ShockRing::seconds);
    type.field("colour", &ShockRing::colour);
    type.operation("Play", &ShockRing::Play);
}

void ShockRing::onStart() {
    // A Play() made before the start keeps its ring on show.
    if (!playing_) hide();
}

void ShockRing::Play() {
    age_ = 0.0f;
    playing_ = true;
    show(0.0f);
}

void ShockRing::onUpdate(float frameSeconds) {
    if (!playing_) return;
    age_ += frameSeconds;
    // Testing the end first keeps the division below from meeting a zero `seconds`.
    if (age_ >= seconds) {
        playing_ = false;
        hide();
        return;
    }
    show(age_ / seconds);
}

void ShockRing::show(float share) {
    // Halfway through, `out` is 0.75, so the default radii give 0.4 + 4.1 × 0.75 = 3.475 metres.
    const float out = 1.0f - (1.0f - share) * (1.0f - share);  // fast at first, slowing
    const float radius = startRadius + (endRadius - startRadius) * out;
    transform().setLocalScale(Vec3(radius, 1.0f, radius));
    Renderer* renderer = entity().getComponent<Renderer>();
    if (!renderer) return;
    renderer->setEnabled(true);
    if (Material* material = renderer->material())
        material->colour = Vec4(Vec3(colour), colour.w * (1.0f - share));
}

void ShockRing::hide() {
    if (Renderer* renderer = entity().getComponent<Renderer>()) renderer->setEnabled(false);
}

}  // namespace ef
