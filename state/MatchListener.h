#pragma once
// Hears the events of a match in its world (MatchState::addListener). Every hook is empty unless the
// listener declares it. Hooks run on the main thread inside the frame slot that raised the event; a
// listener may add or remove listeners from a hook, which takes effect with the next event.

class MatchListener {
public:
    // An enemy has been knocked out: it has left the live wave and goes at the end of the frame.
    virtual void onKnockOut() {}
    // A strike has opened the carried tool's window; the post-strike routine closes it after
    // `windowSeconds`. `twoPieceTool`: the tool is the one of a front and a back piece (Tool2).
    virtual void onStrike(float /*windowSeconds*/, bool /*twoPieceTool*/) {}
    // The live wave has become empty: its zone is cleared.
    virtual void onZoneCleared() {}

protected:
    MatchListener() = default;
    MatchListener(const MatchListener&) = default;
    MatchListener& operator=(const MatchListener&) = default;
    ~MatchListener() = default;
};
