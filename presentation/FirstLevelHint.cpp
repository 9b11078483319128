/*
 * Leads a new player through two hints as a small state machine: Deciding, Move, Swing, Done.
 * show() is the one place that changes the step, and it switches the hint objects and their words
 * with it. Finishing the Swing step stores a flag that a later Deciding step reads to go straight
 * to Done. Alongside the steps, followInput() swaps the wording when the player changes between
 * keys and pointer.
 */
#include "presentation/FirstLevelHint.h"

#include <cmath>

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/PlayerSettings.h"

void FirstLevelHint::describe(ef::TypeBuilder<FirstLevelHint>& t) {
    t.name("FirstLevelHint");
    t.field("move", &FirstLevelHint::move);
    t.field("swing", &FirstLevelHint::swing);
    t.field("hand", &FirstLevelHint::hand);
    t.field("joystick", &FirstLevelHint::joystick);
    t.field("moveText", &FirstLevelHint::moveText);
    t.field("swingText", &FirstLevelHint::swingText);
    t.field("moveByTouch", &FirstLevelHint::moveByTouch);
    t.field("moveByKeys", &FirstLevelHint::moveByKeys);
    t.field("swingByTouch", &FirstLevelHint::swingByTouch);
    t.field("swingByKeys", &FirstLevelHint::swingByKeys);
}

void FirstLevelHint::onEnable() {
    // animateHand() places the hand relative to this position, so it has to be recorded before the
    // first animated frame.
    if (ef::RectTransform* h = hand.get()) handHome_ = h->anchoredPosition;
    show(step_);
}

void FirstLevelHint::show(Step step) {
    step_ = step;
    // Deciding and Done match neither test, so both hints are hidden in those steps.
    if (ef::Entity* e = move.get()) e->setActive(step == Step::Move);
    if (ef::Entity* e = swing.get()) e->setActive(step == Step::Swing);
    word();
}

void FirstLevelHint::followInput() {
    const ef::InputState& input = world().input().current();
    const bool keys = input.moveAxes != ef::Vec2(0.0f) || !input.tapped.empty();
    const bool pointer = world().input().pointerPressedThisFrame();
    // With no input at all, keys and pointer are both false and equal, so releasing a key does not
    // bring the touch words back; that takes a pointer press.
    if (keys == keys_ || keys == pointer) return;  // no change, or both at once: keep the words on show
    keys_ = keys;
    word();
}

void FirstLevelHint::word() {
    const auto say = [](const ef::Ref<ef::Text>& label, const std::string& words) {
        // An empty string leaves the label's present text in place.
        if (ef::Text* text = label.get(); text && !words.empty()) text->text = words;
    };
    say(moveText, keys_ ? moveByKeys : moveByTouch);
    say(swingText, keys_ ? swingByKeys : swingByTouch);
    if (ef::RectTransform* h = hand.get()) h->entity().setActive(!keys_);  // it shows a drag
}

void FirstLevelHint::onUpdate(float frameSeconds) {
    const GamePlay* play = GamePlay::Instance(world());
    const GameManager* manager = GameManager::Instance(world());
    // Until both the level flow and the manager exist nothing is decided, and the step stays as it
    // is.
    if (step_ == Step::Done || !play || !manager) return;
    followInput();
    if (step_ == Step::Deciding) {
        // By the first frame the level flow has read the level number.
        const bool done = PlayerSettings::read(world().module<ef::SettingsStore>()).firstLevelHintDone;
        // The hints are for level number 0 only, and only while the stored flag is unset.
        show(done || play->LevelNumber != 0 ? Step::Done : Step::Move);
        return;
    }
    if (manager->gameState == GameManager::GameState::end) {
        show(Step::Done);  // the level ended first: not followed, so it comes again
        return;
    }
    if (step_ == Step::Move) {
        const ef::Joystick* stick = joystick.get();
        // Steering time adds up across pauses and is not reset, so two pushes of 0.2 s count as
        // much as one of 0.4 s.
        if (stick && (stick->horizontal() != 0.0f || stick->vertical() != 0.0f)) steered_ += frameSeconds;
        if (steered_ >= kSteerSeconds) {
            show(Step::Swing);
        } else {
            animateHand(frameSeconds);
        }
        return;
    }
    if (manager->NumberOfEnemey > 0) {  // the first knock-out has been counted
        // Stored only here, after a counted knock-out; steering alone does not mark the hint as
        // done.
        world().module<ef::SettingsStore>().setFlag(PlayerSettings::kFirstLevelHintDone, true);
        show(Step::Done);
    }
}

// The hand presses, drags to the side and back, and lifts: a smooth there-and-back over one cycle.
void FirstLevelHint::animateHand(float frameSeconds) {
    ef::RectTransform* h = hand.get();
    if (!h) return;
    // Wrapping keeps the clock below one cycle, so phase stays under 1 and the motion repeats
    // without a jump.
    handClock_ = std::fmod(handClock_ + frameSeconds, kHandCycleSeconds);
    const float phase = handClock_ / kHandCycleSeconds;                          // 0..1
    // At 0.4 s of the 1.6 s cycle the phase is 0.25 and sway 0.5, or 130 units; at 0.8 s sway is 1
    // and the hand is at its full 260.
    const float sway = 0.5f - 0.5f * ef::math::cos(phase * 2.0f * 3.14159265f);  // 0 → 1 → 0
    h->anchoredPosition = handHome_ + ef::Vec2(kHandTravel * sway, 0.0f);
}
