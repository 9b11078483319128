/*
 * Holds the finished state machine and finds its parameters, states and clips by name, with plain
 * scans that return the first match. Transitions and conditions refer to states and parameters by
 * position, so the order of those vectors is part of the data. The free functions name the
 * parameter types and pair them with condition kinds; AnimatorControllerBuilder uses them to
 * reject a mismatch and to word the error.
 */
#include "platform/animation/AnimatorController.h"

namespace ef {

const char* parameterTypeName(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "float";
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Int:
            return "int";
        case ParameterType::Trigger:
            return "trigger";
    }
    // Reached only for a value outside the enum; having no default case lets compilers warn when a
    // new type lacks a name.
    return "";
}

// Takes the parts over without checking them: the default state and the indices inside transitions
// and conditions must already fit these vectors.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<std::shared_ptr<const AnimationClip>> clips,
                                       std::vector<AnimatorState> states,
                                       std::vector<StateTransition> anyStateTransitions,
                                       std::size_t defaultState)
    : name_(std::move(name)),
      parameters_(std::move(parameters)),
      clips_(std::move(clips)),
      states_(std::move(states)),
      anyState_(std::move(anyStateTransitions)),
      defaultState_(defaultState) {}

const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    const auto index = parameterIndex(name);
    return index ? &parameters_[*index] : nullptr;
}

std::optional<std::size_t> AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return i;
    }
    return std::nullopt;
}

const AnimationClip* AnimatorController::findClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        // Entries must not be null, since each is dereferenced. clips_ keeps its share of the
        // clip, and the caller gets a plain pointer.
        if (clip->name() == name) return clip.get();
    }
    return nullptr;
}

// Must list the same kinds as conditionFits, since checkTransition shows this text when that
// function says no.
const char* conditionKindsFor(ParameterType type) {
    switch (type) {
        case ParameterType::Float:
            return "\"greater\" or \"less\"";
        case ParameterType::Int:
            return "\"equals\", \"notEquals\", \"greater\" or \"less\"";
        case ParameterType::Bool:
            return "\"true\" or \"false\"";
        case ParameterType::Trigger:
            return "\"set\"";
    }
    return "";
}

bool conditionFits(ParameterType type, ConditionKind kind) {
    switch (type) {
        case ParameterType::Float:
            return kind == ConditionKind::Greater || kind == ConditionKind::Less;
        case ParameterType::Int:
            return kind == ConditionKind::Greater || kind == ConditionKind::Less ||
                   kind == ConditionKind::Equals || kind == ConditionKind::NotEquals;
        case ParameterType::Bool:
            return kind == ConditionKind::IsTrue || kind == ConditionKind::IsFalse;
        case ParameterType::Trigger:
            return kind == ConditionKind::IsSet;
    }
    return false;
}

}  // namespace ef
