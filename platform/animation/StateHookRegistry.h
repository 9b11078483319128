#pragma once
// The state hook types that controllers may name, by name. Each world's AnimationSystem holds one; the
// game adds its hook types once at start-up:
//     world.module<ef::AnimationSystem>().stateHooks().add<EndStrike>("EndStrike");

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/animation/StateHook.h"

namespace ef {

class StateHookRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateHook>()>;

    // Makes T creatable under `name` (a later add of the same name replaces it).
    template <class T>
    requires std::is_base_of_v<StateHook, T> && std::is_default_constructible_v<T>
    void add(std::string name) {
        add(std::move(name), [] { return std::unique_ptr<StateHook>(new T()); });
    }
    // A type under `name` made by `factory` (for hooks that need constructor arguments).
    void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

    // Whether a type of this name was added.
    bool contains(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    // A new hook of the named type, or null when no such type was added.
    std::unique_ptr<StateHook> create(std::string_view name) const {
        const auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : it->second();
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace ef
