#pragma once
// AnimatorController: the state machine that animators run, as data shared by every animator that uses
// it. It declares parameters (with defaults), clips, states (each playing a clip and carrying state
// hooks by type name) and transitions between states on parameter conditions and exit time.
//
// Transitions are instant: the new state's clip starts at its first frame in the update that takes the
// transition; there is no cross-fade between clips.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace ef {

// A parameter's kind; triggers are bools that a transition clears when it uses them.
enum class ParameterType { Float, Bool, Int, Trigger };

// "float", "bool", "int" or "trigger", for messages.
const char* parameterTypeName(ParameterType type);

// A parameter and its value: the controller holds the defaults, each animator its own copy.
struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bool parameters, and triggers (true while set and not yet used)
};

// What a condition tests. Float parameters take Greater/Less, ints Equals/NotEquals/Greater/Less, bools
// IsTrue/IsFalse, triggers IsSet.
enum class ConditionKind { Greater, Less, Equals, NotEquals, IsTrue, IsFalse, IsSet };

// One test of a parameter; a transition holds when all of its conditions do.
struct TransitionCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    ConditionKind kind = ConditionKind::IsTrue;
    float threshold = 0.0f;  // for float parameters
    int intThreshold = 0;    // for int parameters
};

// A move to another state, tested while its source state (or any state) is current.
struct StateTransition {
    std::size_t to = 0;  // index of the target state
    // Every condition must hold; with none, only the exit time (if any) gates the transition.
    std::vector<TransitionCondition> conditions;
    // When set, the transition waits until the source state's normalized time reaches this value
    // (0.9: nine tenths of its clip; above 1 for later loops of a looping clip).
    std::optional<float> exitTime;
};

// A state: the clip it plays while current, its hooks and the transitions out of it.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: a state with nothing to play
    std::vector<std::string> hooks;             // StateHook type names, created per animator
    std::vector<StateTransition> transitions;   // tested in this order; the first that holds is taken
};

class AnimatorController {
public:
    // Takes checked parts; use AnimatorControllerBuilder or the file loader rather than this directly.
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<std::shared_ptr<const AnimationClip>> clips,
                       std::vector<AnimatorState> states, std::vector<StateTransition> anyStateTransitions,
                       std::size_t defaultState);

    // The controller's name (the file name without extension, for loaded ones), used in messages.
    const std::string& name() const { return name_; }
    // Parameters with their default values, in declaration order.
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Every clip the controller holds, whether or not a state plays it (clip players use them by name).
    const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return clips_; }
    // States in declaration order; transitions refer to them by index.
    const std::vector<AnimatorState>& states() const { return states_; }
    // Transitions tested before the current state's own, from whatever state is current. One that leads
    // to the current state is skipped, so such a transition does not restart its target every frame.
    const std::vector<StateTransition>& anyStateTransitions() const { return anyState_; }
    // Index of the state an animator starts in; meaningless when there are no states.
    std::size_t defaultState() const { return defaultState_; }

    // Lookups by name; null or empty when there is none.
    const AnimatorParameter* findParameter(std::string_view name) const;
    std::optional<std::size_t> parameterIndex(std::string_view name) const;
    std::optional<std::size_t> stateIndex(std::string_view name) const;
    const AnimationClip* findClip(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::vector<AnimatorState> states_;
    std::vector<StateTransition> anyState_;
    std::size_t defaultState_;
};

// The kinds of condition a parameter type takes, for messages: "greater or less" for floats, etc.
const char* conditionKindsFor(ParameterType type);
// Whether `kind` can test a parameter of `type`.
bool conditionFits(ParameterType type, ConditionKind kind);

}  // namespace ef
