#pragma once
// StateHook: behaviour attached to a state of an animator controller. The controller names hook types;
// each animator that runs the controller creates its own instances (from the StateHookRegistry of its
// world) when it binds to the controller, so a hook may keep per-animator data. Fields a hook needs are
// found by the hook itself at run time (e.g. from the animator's entity on first entry).

namespace ef {

class Animator;

class StateHook {
public:
    StateHook() = default;
    StateHook(const StateHook&) = delete;
    StateHook& operator=(const StateHook&) = delete;
    virtual ~StateHook() = default;

    // When the animator enters the state, before the state's clip advances in that update. May set
    // parameters; a transition they cause is taken in the next update.
    virtual void onStateEnter(Animator& /*animator*/) {}
    // Every update spent in the state, after its clip advanced and its events fired; seconds of the frame.
    virtual void onStateUpdate(Animator& /*animator*/, float /*frameSeconds*/) {}
    // When the animator leaves the state for another one, before the new state's enter hooks.
    virtual void onStateExit(Animator& /*animator*/) {}
};

}  // namespace ef
