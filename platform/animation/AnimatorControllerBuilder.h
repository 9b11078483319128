#pragma once
// Builds an AnimatorController in code (tests, tools) and checks it: names must be unique, states must
// name clips that exist, transitions states that exist, and conditions parameters of a fitting type.
// The file loader describes files through it too, so code-built and loaded controllers obey one set of
// rules.
//
//     ef::AnimatorControllerBuilder b("Character");
//     b.floatParameter("Speed").boolParameter("MovingStop", true);
//     b.clip(ef::AnimationClip("Walk", 1.0f, true).positionKey("Body", 0.0f, {0, 0, 0}));
//     b.state("Idle").state("Walk", "Walk");
//     b.transition("Idle", "Walk").greater("Speed", 0.1f);
//     auto result = b.build();  // result.value(), the controller, or result.error()

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Result.h"

namespace ef {

class AnimatorControllerBuilder;

// Adds conditions and an exit time to one transition of a builder; valid while the builder lives.
class TransitionBuilder {
public:
    // Float or int parameter above / below the threshold (ints need a whole threshold).
    TransitionBuilder& greater(std::string parameter, float threshold);
    TransitionBuilder& less(std::string parameter, float threshold);
    // Int parameter equal / not equal to the value.
    TransitionBuilder& equals(std::string parameter, int value);
    TransitionBuilder& notEquals(std::string parameter, int value);
    // Bool parameter true / false.
    TransitionBuilder& isTrue(std::string parameter);
    TransitionBuilder& isFalse(std::string parameter);
    // Trigger set; taking the transition clears it.
    TransitionBuilder& triggered(std::string parameter);
    // Any condition, as the file loader gives it.
    TransitionBuilder& condition(std::string parameter, ConditionKind kind, float threshold = 0.0f);
    // Waits for the source state's normalized time to reach `normalizedTime` (fraction of its clip).
    TransitionBuilder& exitTime(float normalizedTime);

private:
    friend class AnimatorControllerBuilder;
    TransitionBuilder(AnimatorControllerBuilder& builder, std::size_t index)
        : builder_(builder), index_(index) {}

    AnimatorControllerBuilder& builder_;
    std::size_t index_;
};

class AnimatorControllerBuilder {
public:
    // `name` names the controller in messages.
    explicit AnimatorControllerBuilder(std::string name);

    // Parameters with their defaults (a trigger starts cleared).
    AnimatorControllerBuilder& floatParameter(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& boolParameter(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& intParameter(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& triggerParameter(std::string name);
    // A clip for states and clip players, by its name.
    AnimatorControllerBuilder& clip(AnimationClip clip);
    // A state that plays the clip named `clip` (empty: a state with nothing to play).
    AnimatorControllerBuilder& state(std::string name, std::string clip = {});
    // Attaches a state hook, by its registered type name, to the state added last.
    AnimatorControllerBuilder& hook(std::string typeName);
    // The state animators start in; the first state when never called.
    AnimatorControllerBuilder& defaultState(std::string name);
    // A transition between two states, tested in the order added (states may be added later).
    TransitionBuilder transition(std::string from, std::string to);
    // A transition tested from whatever state is current, before the state's own.
    TransitionBuilder anyStateTransition(std::string to);

    // Where in a file the next parameter, clip, state or transition is described ("states[2]"); errors
    // about it then name that place and the field. Used by the file loader.
    AnimatorControllerBuilder& at(std::string place);

    // The checked controller, or the first fault found.
    Result<std::shared_ptr<AnimatorController>> build() const;

private:
    friend class TransitionBuilder;

    struct PendingCondition {
        std::string parameter;
        ConditionKind kind;
        float threshold;
    };
    struct PendingTransition {
        std::optional<std::string> from;  // none: from any state
        std::string to;
        std::vector<PendingCondition> conditions;
        std::optional<float> exitTime;
        std::string place;
    };
    struct PendingState {
        std::string name;
        std::string clip;
        std::vector<std::string> hooks;
        std::string place;
    };
    struct PendingParameter {
        AnimatorParameter parameter;
        std::string place;
    };
    struct PendingClip {
        std::shared_ptr<const AnimationClip> clip;
        std::string place;
    };

    std::string takePlace();
    Result<StateTransition> checkTransition(const PendingTransition& t,
                                            const std::vector<AnimatorParameter>& parameters,
                                            const std::vector<AnimatorState>& states) const;

    std::string name_;
    std::vector<PendingParameter> parameters_;
    std::vector<PendingClip> clips_;
    std::vector<PendingState> states_;
    std::vector<PendingTransition> transitions_;
    std::optional<std::string> defaultState_;
    std::string defaultPlace_;
    std::string nextPlace_;
};

}  // namespace ef
