/*
 * Collects parameters, clips, states and transitions as pending entries that refer to each other
 * by name, then checks and links them in build(). The adding calls report nothing themselves, so
 * states and clips may be named before they are added. Each pending entry takes along the place
 * last given to at(), which fault() later puts in front of its message. build() goes through
 * parameters, clips and states before transitions, because checkTransition turns names into
 * indices into those finished lists, and it stops at the first fault.
 */
#include "platform/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ef {

namespace {

// "place.field: message" for elements from a file, "what: message" for elements built in code.
Error fault(const std::string& place, const std::string& what, const std::string& field,
            const std::string& message) {
    // With place "states[2]" and field "clip" the message starts "states[2].clip: "; with no field
    // it starts "states[2]: ". With no place, the field is dropped and the description in what
    // leads instead.
    if (place.empty()) return Error::because(what + ": " + message);
    return Error::because((field.empty() ? place : place + "." + field) + ": " + message);
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// ---------------------------------------------------------------- transitions

TransitionBuilder& TransitionBuilder::greater(std::string parameter, float threshold) {
    return condition(std::move(parameter), ConditionKind::Greater, threshold);
}
TransitionBuilder& TransitionBuilder::less(std::string parameter, float threshold) {
    return condition(std::move(parameter), ConditionKind::Less, threshold);
}
TransitionBuilder& TransitionBuilder::equals(std::string parameter, int value) {
    // Pending conditions have a single float threshold for all kinds; checkTransition converts it
    // to intThreshold once it knows the parameter is an int.
    return condition(std::move(parameter), ConditionKind::Equals, static_cast<float>(value));
}
TransitionBuilder& TransitionBuilder::notEquals(std::string parameter, int value) {
    return condition(std::move(parameter), ConditionKind::NotEquals, static_cast<float>(value));
}
TransitionBuilder& TransitionBuilder::isTrue(std::string parameter) {
    return condition(std::move(parameter), ConditionKind::IsTrue);
}
TransitionBuilder& TransitionBuilder::isFalse(std::string parameter) {
    return condition(std::move(parameter), ConditionKind::IsFalse);
}
TransitionBuilder& TransitionBuilder::triggered(std::string parameter) {
    return condition(std::move(parameter), ConditionKind::IsSet);
}
TransitionBuilder& TransitionBuilder::condition(std::string parameter, ConditionKind kind, float threshold) {
    // The transition is reached by index on each call, since a reference into transitions_ could
    // dangle after a later transition makes the vector grow. Neither the parameter name nor the
    // kind is checked until build().
    builder_.transitions_[index_].conditions.push_back({std::move(parameter), kind, threshold});
    return *this;
}
TransitionBuilder& TransitionBuilder::exitTime(float normalizedTime) {
    // A second call replaces the earlier value, whereas conditions accumulate.
    builder_.transitions_[index_].exitTime = normalizedTime;
    return *this;
}

// ---------------------------------------------------------------- controller

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {}

std::string AnimatorControllerBuilder::takePlace() {
    // Reading the place also empties it, so one at() call labels just the next element that takes
    // it, and elements added without at() are described by name.
    return std::exchange(nextPlace_, {});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::at(std::string place) {
    nextPlace_ = std::move(place);
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::floatParameter(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), ParameterType::Float};
    p.floatValue = defaultValue;
    // Duplicate or empty names are accepted here and reported by build().
    parameters_.push_back({std::move(p), takePlace()});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::boolParameter(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), ParameterType::Bool};
    p.boolValue = defaultValue;
    parameters_.push_back({std::move(p), takePlace()});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::intParameter(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), ParameterType::Int};
    p.intValue = defaultValue;
    parameters_.push_back({std::move(p), takePlace()});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::triggerParameter(std::string name) {
    // boolValue keeps its initial false, so the trigger starts cleared.
    parameters_.push_back({AnimatorParameter{std::move(name), ParameterType::Trigger}, takePlace()});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::clip(AnimationClip clip) {
    // Stored behind a shared pointer to const, so every controller built from this builder shares
    // the same clip object instead of copying its keys.
    clips_.push_back({std::make_shared<const AnimationClip>(std::move(clip)), takePlace()});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::state(std::string name, std::string clip) {
    states_.push_back({std::move(name), std::move(clip), {}, takePlace()});
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::hook(std::string typeName) {
    // Applies to the most recent state, so it must follow its state() call; before any state
    // exists the name is dropped without an error.
    if (!states_.empty()) states_.back().hooks.push_back(std::move(typeName));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::defaultState(std::string name) {
    // Kept as an optional name so that build() can tell a state that was asked for from none
    // given. A later call replaces both the name and its place.
    defaultState_ = std::move(name);
    defaultPlace_ = takePlace();
    return *this;
}

TransitionBuilder AnimatorControllerBuilder::transition(std::string from, std::string to) {
    transitions_.push_back({std::move(from), std::move(to), {}, std::nullopt, takePlace()});
    // The index of the entry just added stays right because transitions_ is only ever appended to.
    return TransitionBuilder(*this, transitions_.size() - 1);
}

TransitionBuilder AnimatorControllerBuilder::anyStateTransition(std::string to) {
    // The missing source is what makes build() put this transition in the any-state list.
    transitions_.push_back({std::nullopt, std::move(to), {}, std::nullopt, takePlace()});
    return TransitionBuilder(*this, transitions_.size() - 1);
}

// Resolves one pending transition against lists that build() has already checked for unique names.
// The source is only verified here, as StateTransition stores no source; build() attaches the
// result to it.
Result<StateTransition> AnimatorControllerBuilder::checkTransition(
    const PendingTransition& t, const std::vector<AnimatorParameter>& parameters,
    const std::vector<AnimatorState>& states) const {
    StateTransition out;
    const std::string what =
        "transition from " + (t.from ? quoted(*t.from) : std::string("any state")) + " to " + quoted(t.to);
    auto findState = [&states](const std::string& name) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == name) return i;
        }
        return std::nullopt;
    };
    if (t.from && !findState(*t.from))
        return fault(t.place, what, "from", "no state named " + quoted(*t.from));
    const auto to = findState(t.to);
    if (!to) return fault(t.place, what, "to", "no state named " + quoted(t.to));
    out.to = *to;
    // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
    // along with negative values.
    if (t.exitTime && !(*t.exitTime >= 0.0f)) {
        return fault(t.place, what, "exitTime", "expected a normalized time of 0 or more");
    }
    out.exitTime = t.exitTime;
    for (std::size_t i = 0; i < t.conditions.size(); ++i) {
        const PendingCondition& c = t.conditions[i];
        // The second condition gives "conditions[1]", to which the checks below add the part at
        // fault, such as ".parameter" or ".value".
        const std::string field = "conditions[" + std::to_string(i) + "]";
        const std::string cwhat = what + ", condition on " + quoted(c.parameter);
        std::optional<std::size_t> index;
        for (std::size_t p = 0; p < parameters.size(); ++p) {
            // The loop runs on after a match, which is harmless because build() has already
            // refused duplicate parameter names.
            if (parameters[p].name == c.parameter) index = p;
        }
        if (!index)
            return fault(t.place, cwhat, field + ".parameter", "no parameter named " + quoted(c.parameter));
        const ParameterType type = parameters[*index].type;
        // Must come before the threshold check, which only makes sense for a kind the type
        // accepts.
        if (!conditionFits(type, c.kind)) {
            return fault(t.place, cwhat, field + ".is",
                         std::string("a ") + parameterTypeName(type) + " parameter is tested with " +
                             conditionKindsFor(type));
        }
        TransitionCondition condition{*index, c.kind, c.threshold, 0};
        if (type == ParameterType::Int) {
            // Infinity equals its own truncation, so it needs the separate finite test. A
            // threshold of 2.5 truncates to 2 and is refused, while 3.0 passes and becomes 3.
            if (!std::isfinite(c.threshold) || std::trunc(c.threshold) != c.threshold) {
                return fault(t.place, cwhat, field + ".value",
                             "an int parameter is compared with a whole number");
            }
            condition.intThreshold = static_cast<int>(c.threshold);
        }
        out.conditions.push_back(condition);
    }
    return out;
}

// Works on local copies and leaves the pending entries untouched, so the builder can be extended
// and built again, giving a separate controller each time.
Result<std::shared_ptr<AnimatorController>> AnimatorControllerBuilder::build() const {
    std::vector<AnimatorParameter> parameters;
    std::set<std::string> names;
    for (const auto& p : parameters_) {
        const std::string what = "parameter " + quoted(p.parameter.name);
        if (p.parameter.name.empty()) return (fault(p.place, "a parameter", "name", "expected a name"));
        // insert reports false in second when the name is already in the set, so the later of two
        // duplicates is the one blamed.
        if (!names.insert(p.parameter.name).second) {
            return (fault(p.place, what, "name", "a parameter of this name is already declared"));
        }
        parameters.push_back(p.parameter);
    }

    std::vector<std::shared_ptr<const AnimationClip>> clips;
    // The set is emptied between sections because names need to be unique only within their kind:
    // a clip and a state may both be called "Walk".
    names.clear();
    for (const auto& c : clips_) {
        if (!names.insert(c.clip->name()).second) {
            return (fault(c.place, "clip " + quoted(c.clip->name()), "name",
                          "a clip of this name is already declared"));
        }
        clips.push_back(c.clip);
    }

    std::vector<AnimatorState> states;
    names.clear();
    for (const auto& s : states_) {
        const std::string what = "state " + quoted(s.name);
        if (s.name.empty()) return (fault(s.place, "a state", "name", "expected a name"));
        if (!names.insert(s.name).second) {
            return (fault(s.place, what, "name", "a state of this name is already declared"));
        }
        // The transitions start empty and are filled in below, once every state has its final
        // index.
        AnimatorState state{s.name, nullptr, s.hooks, {}};
        if (!s.clip.empty()) {
            for (const auto& c : clips) {
                if (c->name() == s.clip) state.clip = c;
            }
            // Reached only when a clip was named, so a state without one keeps a null clip and
            // passes.
            if (!state.clip) return (fault(s.place, what, "clip", "no clip named " + quoted(s.clip)));
        }
        states.push_back(std::move(state));
    }

    // Without a defaultState() call the first state is used. With no states at all the index stays
    // 0 and refers to nothing.
    std::size_t defaultState = 0;
    if (defaultState_) {
        bool found = false;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].name == *defaultState_) {
                defaultState = i;
                found = true;
            }
        }
        if (!found)
            return (fault(defaultPlace_, "default state", "", "no state named " + quoted(*defaultState_)));
    }

    std::vector<StateTransition> anyState;
    // Walking in order of addition keeps the test order within each list. Adding A to B, any to C,
    // then A to C gives A the list B, C and the any-state list C.
    for (const auto& t : transitions_) {
        Result<StateTransition> built = checkTransition(t, parameters, states);
        if (!built) return built.error();
        if (t.from) {
            // State names are unique (checked above): the transition goes to exactly one state.
            const auto from =
                std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == *t.from; });
            // checkTransition has already refused an unknown source, so the search finds its state
            // here.
            if (from != states.end()) from->transitions.push_back(std::move(built).value());
        } else {
            anyState.push_back(std::move(built).value());
        }
    }

    // The local lists are moved into the controller, while name_ is copied because the builder
    // keeps it.
    return std::make_shared<AnimatorController>(name_, std::move(parameters), std::move(clips),
                                                std::move(states), std::move(anyState), defaultState);
}

}  // namespace ef
