#pragma once
// EdgeCue: the short life of a cue shown at the screen edge (a knock-out the camera did not see): it pops
// in, its images swell and fade, its labels drift inward from the edge and fade after a moment, and then
// it removes itself. It sits on the root of the cue's interface element; the images and labels of its
// subtree are what it animates.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ef {
class Image;
class RectTransform;
class Text;
}  // namespace ef

class EdgeCue : public ef::ComponentOf<EdgeCue> {
public:
    static void describe(ef::TypeBuilder<EdgeCue>& t);

    float seconds = 0.9f;         // from the pop to gone
    float popSeconds = 0.18f;     // the pop: from nothing past full size and back
    float labelInset = 70.0f;     // canvas units from the edge place inward where the labels start
    float labelDrift = 40.0f;     // canvas units the labels move further inward over the cue's life
    float labelFadeFrom = 0.55f;  // share of the life after which the labels fade
    float imageFadeFrom = 0.35f;  // share of the life after which the images fade

    // Points the cue: `outward` is the unit direction (canvas space, y up) from the screen towards what it
    // marks; its labels go inward from there.
    void pointAt(ef::Vec2 outward);
    // Seconds since the cue started.
    float age() const { return age_; }

    void onStart() override;
    void onUpdate(float frameSeconds) override;

private:
    struct Tinted {
        ef::Ref<ef::Image> image;
        ef::Ref<ef::Text> text;
        ef::Vec4 colour{1.0f};  // as the template made it
        float outlineAlpha = 0.0f;
    };
    void collect();
    void show();
    // 1 until `from` of the life, then falling evenly to 0 at its end.
    static float fadeAfter(float life, float from);

    ef::Vec2 outward_{0.0f, -1.0f};
    float age_ = 0.0f;
    bool collected_ = false;
    std::vector<Tinted> images_;
    std::vector<Tinted> labels_;
};
