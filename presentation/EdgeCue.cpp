/*
 * Plays a short screen-edge animation whose whole look is recomputed from the cue's age, so no
 * frame builds on the colours or scales of the one before. Pointing the cue, starting it and
 * updating it all lead to show(), which first gathers the images and labels of the subtree and
 * then sets scale, fade and position. Once the age reaches the set duration, the cue destroys its
 * own entity.
 */
#include "presentation/EdgeCue.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kOvershoot = 1.70158f;  // the usual out-back overshoot: about 10% past full size
constexpr float kImageStartScale = 0.8f;
constexpr float kImageGrowth = 0.5f;  // the images' scale grows by this over the cue's life

// Out-back easing: from 0 past 1 and back to 1 as t goes 0..1.
float outBack(float t) {
    // The clamp holds the result at 1 once the pop is over, however old the cue gets.
    const float u = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    // At t = 0, u is -1 and the sum is 1 + (-2.70158 + 1.70158) = 0; at about t = 0.58 it peaks
    // near 1.1; at t = 1, u is 0 and it ends on 1.
    return 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
}

}  // namespace

void EdgeCue::describe(ef::TypeBuilder<EdgeCue>& t) {
    t.name("EdgeCue");
    t.field("seconds", &EdgeCue::seconds);
    t.field("popSeconds", &EdgeCue::popSeconds);
    t.field("labelInset", &EdgeCue::labelInset);
    t.field("labelDrift", &EdgeCue::labelDrift);
    t.field("labelFadeFrom", &EdgeCue::labelFadeFrom);
    t.field("imageFadeFrom", &EdgeCue::imageFadeFrom);
}

void EdgeCue::pointAt(ef::Vec2 outward) {
    const float length = glm::length(outward);
    // A vector of almost no length has no direction; the earlier one is then kept, which also
    // avoids dividing by zero.
    if (length > 1e-6f) outward_ = outward / length;
    show();
}

void EdgeCue::collect() {
    // Gathers only once, because show() overwrites the colours: a second pass would record faded
    // values as the originals.
    if (collected_) return;
    collected_ = true;
    std::vector<ef::Image*> images;
    entity().getComponentsInChildren(images);
    for (ef::Image* image : images) images_.push_back({ef::Ref<ef::Image>(*image), {}, image->colour, 0.0f});
    std::vector<ef::Text*> texts;
    entity().getComponentsInChildren(texts);
    for (ef::Text* text : texts)
        labels_.push_back({{}, ef::Ref<ef::Text>(*text), text->colour, text->outlineColour.w});
}

void EdgeCue::onStart() {
    show();
}

void EdgeCue::onUpdate(float frameSeconds) {
    age_ += frameSeconds;
    if (age_ >= seconds) {
        world().destroy(entity());
        return;
    }
    show();
}

float EdgeCue::fadeAfter(float life, float from) {
    // With from = 0.55, a life of 0.775 gives 1 - 0.225 / 0.45 = 0.5. A from of 1 or more never
    // fades, since life stops at 1.
    return life <= from ? 1.0f : 1.0f - (life - from) / std::max(1e-3f, 1.0f - from);
}

// The cue as it looks at its age.
void EdgeCue::show() {
    collect();
    // A duration of zero or less counts as the end of life instead of dividing by zero.
    const float life = seconds > 0.0f ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f;
    const float pop = popSeconds > 0.0f ? outBack(age_ / popSeconds) : 1.0f;
    transform().setLocalScale(ef::Vec3(pop, pop, 1.0f));

    const float imageScale = kImageStartScale + kImageGrowth * life;
    for (const Tinted& tinted : images_) {
        ef::Image* image = tinted.image.get();
        if (!image) continue;
        image->colour = tinted.colour * ef::Vec4(1.0f, 1.0f, 1.0f, fadeAfter(life, imageFadeFrom));
        image->transform().setLocalScale(ef::Vec3(imageScale, imageScale, 1.0f));
    }
    const float fade = fadeAfter(life, labelFadeFrom);
    // Opposite to outward: with the default values the labels go from 70 to 110 units inside the
    // edge.
    const ef::Vec2 inward = -outward_ * (labelInset + labelDrift * life);
    for (const Tinted& tinted : labels_) {
        ef::Text* text = tinted.text.get();
        if (!text) continue;
        text->colour = tinted.colour * ef::Vec4(1.0f, 1.0f, 1.0f, fade);
        // The outline carries its own alpha, so it is faded along with the text colour.
        text->outlineColour.w = tinted.outlineAlpha * fade;
        if (auto* rect = text->entity().getComponent<ef::RectTransform>()) rect->anchoredPosition = inward;
    }
}
