#pragma once
// The match of one world: the level scene's singletons (GameManager::Instance, GamePlay::Instance and the
// others are looked up here), the game manager's record with the match state, the carried tool, the fever
// meter and the player, and the listeners that hear the match's events. It is a module of the world,
// created on first use, so two worlds in one process never see each other's match.
//
// Whoever is a singleton sets itself when it is created and clears itself when it is destroyed; a lookup
// reads as missing once the component is gone either way.

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Module.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "state/MatchListener.h"
#include "state/MatchRecord.h"

class MatchState final : public ef::Module {
public:
    static constexpr ef::ModuleOrder kOrder = ef::ModuleOrder::Game;
    using Module::Module;

    // The match of `world`, made on first use.
    static MatchState& of(ef::World& world) { return world.module<MatchState>(); }
    // The match of `world`; null while nothing has made it.
    static MatchState* find(const ef::World& world) { return world.findModule<MatchState>(); }

    // ---- singletons ----
    // The live component of type T that was last set in `world`; null when there is none.
    template <class T>
    static T* instanceIn(const ef::World& world);
    // Makes `component` the instance of type T in its world.
    template <class T>
    void setInstance(T& component);
    // Forgets `component` as the instance of type T, unless another one has replaced it since.
    template <class T>
    void clearInstance(const T& component);

    // ---- the game manager's record ----
    // The record of the live game manager; null when there is none.
    MatchRecord* record() const;
    // `record` is carried by `owner` (the game manager), for as long as `owner` lives.
    void setRecord(ef::Component& owner, MatchRecord& record);
    void clearRecord(const ef::Component& owner);
    // The record of `world`'s match, null without one: what the player, its tools and the enemies read.
    static MatchRecord* recordIn(const ef::World& world);
    // The player's controller, from the record; null when there is none.
    ef::Component* player() const;

    // ---- events ----
    // `listener`, carried by `owner`, hears the match's events for as long as `owner` lives.
    void addListener(ef::Component& owner, MatchListener& listener);
    void removeListener(const MatchListener& listener);
    // Raise an event: every live listener's hook runs, in the order they were added.
    void knockOut();
    void strike(float windowSeconds, bool twoPieceTool);
    void zoneCleared();

private:
    struct Listening {
        ef::Ref<ef::Component> owner;
        MatchListener* listener = nullptr;
    };
    template <class Hook>
    void raise(Hook hook);

    std::unordered_map<std::type_index, ef::Ref<ef::Component>> instances_;
    ef::Ref<ef::Component> recordOwner_;
    MatchRecord* record_ = nullptr;
    std::vector<Listening> listeners_;
};

template <class T>
T* MatchState::instanceIn(const ef::World& world) {
    const MatchState* state = find(world);
    if (!state) return nullptr;
    const auto it = state->instances_.find(std::type_index(typeid(T)));
    return it == state->instances_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
void MatchState::setInstance(T& component) {
    instances_[std::type_index(typeid(T))] = ef::Ref<ef::Component>(component);
}

template <class T>
void MatchState::clearInstance(const T& component) {
    const auto it = instances_.find(std::type_index(typeid(T)));
    if (it != instances_.end() && it->second.get() == &component) instances_.erase(it);
}
