/*
 * Runs the state machine of a controller for one entity. bind() copies the controller's parameters
 * and creates the hooks of its states; the setters change those copies; advance() then enters the
 * first state if needed, takes at most one transition, moves the clip on, fires events and updates
 * hooks. The controller itself is only read, and updating_ keeps bind() from swapping it in the
 * middle of a pass.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace ef {

void Animator::describe(TypeBuilder<Animator>& type) {
    type.name("Animator");
    type.field("controller", &Animator::controller);
}

void Animator::onEnable() {
    world().module<AnimationSystem>().add(*this);
    // Enabling again with the same controller leaves bind() nothing to do, so state, parameters
    // and clip time carry on from before.
    bind();
}

void Animator::onDisable() {
    if (auto* system = world().findModule<AnimationSystem>()) system->remove(*this);
}

// ---------------------------------------------------------------- binding

void Animator::bind() {
    // A controller assigned by a hook during advance() is bound only after the pass, which still
    // uses states_ and bound_.
    if (updating_ || bound_ == controller) return;
    bound_ = controller;
    values_.clear();
    states_.clear();
    playback_.clear();
    hasState_ = false;
    entered_ = false;
    warned_.clear();
    if (!bound_) return;
    // A copy in the same order, so that the parameter indexes stored in conditions also fit
    // values_.
    values_ = bound_->parameters();
    const StateHookRegistry& registry = world().module<AnimationSystem>().stateHooks();
    for (const AnimatorState& state : bound_->states()) {
        // An entry is added for every state, even without hooks, because states_ is indexed like
        // the controller's states.
        BoundState& bound = states_.emplace_back();
        for (const std::string& hookType : state.hooks) {
            if (auto hook = registry.create(hookType)) {
                bound.hooks.push_back(std::move(hook));
            } else {
                log::warning("controller \"" + bound_->name() + "\", state \"" + state.name +
                                 "\": no state hook type named \"" + hookType + "\" is registered",
                             &entity());
            }
        }
    }
    if (!bound_->states().empty()) {
        current_ = bound_->defaultState();
        hasState_ = true;
        playback_.start(bound_->states()[current_].clip.get());
    }
}

// ---------------------------------------------------------------- parameters

void Animator::warnOnce(const std::string& message) const {
    // The set holds whole messages, so a setter called each frame with a wrong name logs once
    // until another controller is bound.
    if (warned_.insert(message).second) log::warning(message, &entity());
}

AnimatorParameter* Animator::writable(std::string_view name, ParameterType type) {
    // Binding first lets values be set before the first advance() or right after the controller is
    // assigned; they land in the new copy instead of being cleared later.
    bind();
    if (!bound_) {
        warnOnce("animator has no controller; parameter \"" + std::string(name) + "\" is ignored");
        return nullptr;
    }
    for (auto& p : values_) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        warnOnce("controller \"" + bound_->name() + "\": parameter \"" + p.name + "\" is a " +
                 parameterTypeName(p.type) + ", not a " + parameterTypeName(type));
        return nullptr;
    }
    warnOnce("controller \"" + bound_->name() + "\" has no parameter \"" + std::string(name) + "\"");
    return nullptr;
}

const AnimatorParameter* Animator::readable(std::string_view name, ParameterType type) const {
    // Before binding, the controller's defaults are the values.
    const std::vector<AnimatorParameter>* values = &values_;
    if (bound_ != controller) {
        if (!controller) return nullptr;
        values = &controller->parameters();
    }
    for (const auto& p : *values) {
        if (p.name == name && p.type == type) return &p;
    }
    return nullptr;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto* p = writable(name, ParameterType::Float)) p->floatValue = value;
}
void Animator::setBool(std::string_view name, bool value) {
    if (auto* p = writable(name, ParameterType::Bool)) p->boolValue = value;
}
void Animator::setInt(std::string_view name, int value) {
    if (auto* p = writable(name, ParameterType::Int)) p->intValue = value;
}
void Animator::setTrigger(std::string_view name) {
    // Stays true until a transition with an IsSet condition on it is taken, resetTrigger() is
    // called or another controller is bound.
    if (auto* p = writable(name, ParameterType::Trigger)) p->boolValue = true;
}
void Animator::resetTrigger(std::string_view name) {
    if (auto* p = writable(name, ParameterType::Trigger)) p->boolValue = false;
}
float Animator::getFloat(std::string_view name) const {
    const auto* p = readable(name, ParameterType::Float);
    return p ? p->floatValue : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
    const auto* p = readable(name, ParameterType::Bool);
    return p && p->boolValue;
}
int Animator::getInt(std::string_view name) const {
    const auto* p = readable(name, ParameterType::Int);
    return p ? p->intValue : 0;
}
bool Animator::isTriggerSet(std::string_view name) const {
    const auto* p = readable(name, ParameterType::Trigger);
    return p && p->boolValue;
}

// ---------------------------------------------------------------- state

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (controller && bound_ != controller && !controller->states().empty()) {
        return controller->states()[controller->defaultState()].name;
    }
    return hasState_ ? bound_->states()[current_].name : none;
}

bool Animator::isInState(std::string_view name) const {
    return currentStateName() == name;
}

bool Animator::holds(const StateTransition& transition) const {
    // This tests the time reached in earlier frames, since advance() chooses before it moves the
    // clip.
    if (transition.exitTime && playback_.normalizedTime() < *transition.exitTime) return false;
    for (const TransitionCondition& c : transition.conditions) {
        const AnimatorParameter& p = values_[c.parameter];
        bool ok = false;
        switch (c.kind) {
            case ConditionKind::Greater:
                ok = p.type == ParameterType::Int ? p.intValue > c.intThreshold : p.floatValue > c.threshold;
                break;
            case ConditionKind::Less:
                ok = p.type == ParameterType::Int ? p.intValue < c.intThreshold : p.floatValue < c.threshold;
                break;
            case ConditionKind::Equals:
                ok = p.intValue == c.intThreshold;
                break;
            case ConditionKind::NotEquals:
                ok = p.intValue != c.intThreshold;
                break;
            case ConditionKind::IsTrue:
            case ConditionKind::IsSet:
                ok = p.boolValue;
                break;
            case ConditionKind::IsFalse:
                ok = !p.boolValue;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

const StateTransition* Animator::chooseTransition() const {
    for (const StateTransition& t : bound_->anyStateTransitions()) {
        // Without the test on current_, a condition that stays true would restart its own target
        // state every frame. A state's own transitions below have no such test, so they may lead
        // back to the same state.
        if (t.to != current_ && holds(t)) return &t;
    }
    for (const StateTransition& t : bound_->states()[current_].transitions) {
        if (holds(t)) return &t;
    }
    return nullptr;
}

void Animator::take(const StateTransition& transition) {
    // Triggers are used up before the hooks run, so one set again by a hook is kept for a later
    // transition.
    for (const TransitionCondition& c : transition.conditions) {
        if (c.kind == ConditionKind::IsSet) values_[c.parameter].boolValue = false;
    }
    // A transition, once chosen, completes even if a hook disables the animator: exit and enter hooks
    // always come in pairs.
    for (auto& hook : states_[current_].hooks) hook->onStateExit(*this);
    enter(transition.to);
}

void Animator::enter(std::size_t state) {
    // Set before the hooks are called, so an enter hook already sees the new state, while exit
    // hooks still saw the old one.
    current_ = state;
    entered_ = true;
    playback_.start(bound_->states()[state].clip.get());
    for (auto& hook : states_[state].hooks) hook->onStateEnter(*this);
}

void Animator::advance(float frameSeconds) {
    bind();
    if (!hasState_ || !isActiveAndEnabled()) return;
    updating_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};

    // bind() only selects the default state; its enter hooks run here, on the first pass.
    if (!entered_) {
        enter(current_);
        if (!stillRunning()) return;
    }
    // The pointer stays good through take(), since bind() cannot replace bound_ while updating_ is
    // set. The new state is then advanced by the full frame time in this same frame.
    if (const StateTransition* t = chooseTransition()) {
        take(*t);
        if (!stillRunning()) return;
    }
    passed_.clear();
    playback_.advance(frameSeconds, entity(), passed_);
    playback_.fire(*this, passed_);
    if (!stillRunning()) return;
    for (auto& hook : states_[current_].hooks) {
        hook->onStateUpdate(*this, frameSeconds);
        if (!stillRunning()) return;
    }
}

}  // namespace ef
