#pragma once
// Animator: runs an AnimatorController on its entity. It keeps its own parameter values and state, poses
// the entities below it from the current state's clip and calls clip events on the components of its
// entity (or its root). The AnimationSystem advances every enabled animator once per frame, in the
// animation slot.
//
// One update, in this order:
//   1. on the first update after binding to a controller: enter its default state (enter hooks);
//   2. test transitions: the any-state ones, then the current state's own, each list in order; the first
//      whose conditions all hold and whose exit time (if any) has been reached is taken, at most one per
//      update. Taking it clears the triggers its conditions test, calls the exit hooks of the old state,
//      then starts the new state's clip at 0 and calls its enter hooks;
//   3. advance the current clip by the frame time and pose its targets;
//   4. fire the clip events passed by that advance, in time order (on a loop wrap: the end of the old loop,
//      then the start of the new one);
//   5. call the current state's update hooks.
// Hooks run in the order the controller lists them. If a hook or an event handler disables the
// animator (or gives it another controller), the rest of the update is skipped; a transition already
// chosen still completes, so exit and enter hooks come in pairs.
//
// A disabled animator does nothing: no transitions, no time, no events, no hooks. It keeps its state,
// time and parameters and carries on from there when enabled again; disabling does not call exit hooks.
// Parameters can be set at any time, even before the first update; a name the controller does not
// declare, or one of another type, is warned about once and ignored.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayback.h"
#include "platform/animation/StateHook.h"
#include "platform/core/Component.h"

namespace ef {

class Animator : public ComponentOf<Animator> {
public:
    static void describe(TypeBuilder<Animator>& type);

    // The controller this animator runs (shared with others). Assigning another one rebinds the animator
    // on its next use: parameters back to the new defaults, new hooks, the default state entered anew.
    std::shared_ptr<AnimatorController> controller;

    // Sets a parameter of that type; the next update's transitions see the value.
    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setInt(std::string_view name, int value);
    // Sets a trigger; it stays set until a transition that tests it is taken (or resetTrigger).
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    // Current values; 0 / false for names the controller does not declare.
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;
    int getInt(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;

    // Name of the current state; empty with no controller or a controller without states.
    const std::string& currentStateName() const;
    // Whether the current state has this name.
    bool isInState(std::string_view name) const;
    // Loops completed plus the fraction of the current one (see ClipPlayback::normalizedTime).
    float normalizedTime() const { return playback_.normalizedTime(); }

    // The first hook of type T on the named state (any state when empty), or null. Hooks live as long as
    // the animator stays bound to its controller: look them up again rather than keeping the pointer.
    template <class T>
    T* findStateHook(std::string_view state = {});

    // Runs one update (see above). Called by the AnimationSystem; tests may call it directly.
    void advance(float frameSeconds);

    // Joins / leaves the world's AnimationSystem; enabling also binds to the controller.
    void onEnable() override;
    void onDisable() override;

private:
    struct BoundState {
        std::vector<std::unique_ptr<StateHook>> hooks;
    };

    // Takes up `controller` if it is not the one bound: values, hooks and the default state.
    void bind();
    AnimatorParameter* writable(std::string_view name, ParameterType type);
    const AnimatorParameter* readable(std::string_view name, ParameterType type) const;
    void warnOnce(const std::string& message) const;
    bool holds(const StateTransition& transition) const;
    const StateTransition* chooseTransition() const;
    void take(const StateTransition& transition);
    void enter(std::size_t state);
    bool stillRunning() const { return isActiveAndEnabled() && bound_ == controller; }

    std::shared_ptr<AnimatorController> bound_;  // keeps the clips alive while they play
    std::vector<AnimatorParameter> values_;
    std::vector<BoundState> states_;
    std::size_t current_ = 0;
    bool hasState_ = false;
    bool entered_ = false;   // the current state's enter hooks have run
    bool updating_ = false;  // inside advance: rebinding waits, since hooks of the bound controller run
    ClipPlayback playback_;
    std::vector<const ClipEvent*> passed_;
    mutable std::set<std::string> warned_;
};

template <class T>
T* Animator::findStateHook(std::string_view state) {
    bind();
    if (!bound_) return nullptr;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!state.empty() && bound_->states()[i].name != state) continue;
        for (const auto& hook : states_[i].hooks) {
            if (T* match = dynamic_cast<T*>(hook.get())) return match;
        }
    }
    return nullptr;
}

}  // namespace ef
