/*
 * Keeps the current match record and passes match events on to listeners. Both are held as raw
 * pointers paired with a reference to the owning component, and that reference is checked before
 * the pointer is used. The three event methods differ only in the hook they hand to raise.
 */
#include "state/MatchState.h"

#include <algorithm>

MatchRecord* MatchState::record() const {
    return recordOwner_ ? record_ : nullptr;
}

void MatchState::setRecord(ef::Component& owner, MatchRecord& record) {
    recordOwner_ = ef::Ref<ef::Component>(owner);
    record_ = &record;
}

void MatchState::clearRecord(const ef::Component& owner) {
    // If a second owner has set its record before the first one clears, the first one's late call
    // must not wipe the newer record.
    if (recordOwner_.get() != &owner) return;
    recordOwner_.reset();
    record_ = nullptr;
}

MatchRecord* MatchState::recordIn(const ef::World& world) {
    const MatchState* state = find(world);
    return state ? state->record() : nullptr;
}

ef::Component* MatchState::player() const {
    const MatchRecord* current = record();
    return current ? current->playerComponent() : nullptr;
}

void MatchState::addListener(ef::Component& owner, MatchListener& listener) {
    listeners_.push_back({ef::Ref<ef::Component>(owner), &listener});
}

void MatchState::removeListener(const MatchListener& listener) {
    std::erase_if(listeners_, [&](const Listening& l) { return l.listener == &listener; });
}

template <class Hook>
void MatchState::raise(Hook hook) {
    // A copy: a hook may add or remove listeners. Owners that are gone are dropped.
    std::erase_if(listeners_, [](const Listening& l) { return !l.owner; });
    const std::vector<Listening> now = listeners_;
    for (const Listening& l : now) {
        // Checked again for each listener, because an earlier hook in this same pass may have
        // ended a later owner's life.
        if (l.owner) hook(*l.listener);
    }
}

void MatchState::knockOut() {
    raise([](MatchListener& l) { l.onKnockOut(); });
}

void MatchState::strike(float windowSeconds, bool twoPieceTool) {
    raise([=](MatchListener& l) { l.onStrike(windowSeconds, twoPieceTool); });
}

void MatchState::zoneCleared() {
    raise([](MatchListener& l) { l.onZoneCleared(); });
}
