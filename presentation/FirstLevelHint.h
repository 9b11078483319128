#pragma once
// FirstLevelHint: what a new player is told in the first level. "Drag to move" with a hand showing the
// drag, until the player has steered for a moment; then "Stand still to swing — push them off the edge!"
// until the first knock-out. Each hint has its words for a touch and for the keys: the keys' words (and no
// hand) once the last input was a key or a gamepad, the touch words again once the pointer is pressed.
// Done once, it is stored in the settings ("firstLevelHintDone") and never shown again; a first level left
// before the end shows it again next time. It catches no pointer.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class Entity;
class Joystick;
class RectTransform;
class Text;
}  // namespace ef

class FirstLevelHint : public ef::ComponentOf<FirstLevelHint> {
public:
    static constexpr float kSteerSeconds = 0.4f;      // steering this long counts as having moved
    static constexpr float kHandCycleSeconds = 1.6f;  // one drag of the hand, there and back
    static constexpr float kHandTravel = 260.0f;      // canvas units the hand drags sideways

    enum class Step { Deciding, Move, Swing, Done };

    static void describe(ef::TypeBuilder<FirstLevelHint>& t);

    ef::Ref<ef::Entity> move;         // "Drag to move" and the hand
    ef::Ref<ef::Entity> swing;        // "Stand still to swing — push them off the edge!"
    ef::Ref<ef::RectTransform> hand;  // moved along the drag it shows
    ef::Ref<ef::Joystick> joystick;   // the player's stick: steering is its deflection
    ef::Ref<ef::Text> moveText;       // the words of each hint
    ef::Ref<ef::Text> swingText;
    std::string moveByTouch, moveByKeys, swingByTouch, swingByKeys;

    Step step() const { return step_; }
    // Whether the hints speak of the keys: the last input was a key or a gamepad rather than the pointer.
    bool speaksOfKeys() const { return keys_; }

    // Hides both hints until the first frame decides.
    void onEnable() override;
    void onUpdate(float frameSeconds) override;

private:
    void show(Step step);
    void animateHand(float frameSeconds);
    // Follows the last kind of input and words the hints for it.
    void followInput();
    void word();

    Step step_ = Step::Deciding;
    float steered_ = 0.0f;     // seconds of steering during the first hint
    float handClock_ = 0.0f;   // seconds into the hand's cycle
    ef::Vec2 handHome_{0.0f};  // where the hand's drag starts (its scene position)
    bool keys_ = false;        // the last input was a key or a gamepad
};
